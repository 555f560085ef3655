# The front door: `make run` starts Lumivex, `make test` tests it.

SCENE ?= build/app/samples/pavilion.opt
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
# The generators need the packages of the system's Python.
PYTHON ?= /usr/bin/python3
SOURCES = $(shell find src tests tools bench -name '*.h' -o -name '*.cpp')

.PHONY: build run packages test bench sanitize fuzz monkey lint format resources library samples clean

# The compiler has the whole of src/ as every folder's include root, so the order of the layers is checked after each
# build, on the headers that it read.
build: packages
	cmake --preset release
	cmake --build --preset release
	$(PYTHON) tools/check_layers.py build

run: build
	build/app/lumivex "$(SCENE)"

packages:
	@tools/install_packages.sh

# A run of the tests has a temporary folder of its own, which must be empty afterwards: only a failed test leaves
# its files, and then the run has failed already.
define run_tests
	rm -rf build/$(1)-temp && mkdir -p build/$(1)-temp
	TMPDIR=$(CURDIR)/build/$(1)-temp ctest --preset $(1) -j $(JOBS)
	@if [ -n "$$(ls -A build/$(1)-temp)" ]; then \
	    echo "Passing tests left these in the temporary folder:"; ls -A build/$(1)-temp; exit 1; fi
	rm -rf build/$(1)-temp
endef

test: build
	$(call run_tests,release)

bench: build
	$(PYTHON) bench/run.py build/bench
	build/bench/bench_kernels

sanitize: packages
	cmake --preset sanitize
	cmake --build --preset sanitize
	$(PYTHON) tools/check_layers.py build/sanitize
	$(call run_tests,sanitize)

fuzz: packages
	cmake --preset fuzz
	cmake --build build/fuzz --target fuzz_readers
	tests/fuzz/fuzz.sh $(FUZZ_SECONDS) $(JOBS) $(READERS)

# 200,000 random events. `make monkey SEEDS="7 7"` replays one seed.
SEEDS ?= 1 20
monkey: packages
	cmake --preset sanitize
	cmake --build --preset sanitize --target shell_tests
	tools/monkey.sh build/sanitize/tests/shell_tests build/monkey $(SEEDS) 10000 $(JOBS)

lint: packages
	clang-format --dry-run --Werror $(SOURCES)
	cmake --preset sanitize
	$(PYTHON) tools/check_layers.py build/sanitize
	find src -name '*.cpp' | xargs -P $(JOBS) -n 4 clang-tidy --quiet -p build/sanitize

format:
	clang-format -i $(SOURCES)

resources: packages
	$(PYTHON) tools/make_resources.py

library: build
	$(PYTHON) tools/make_library.py build/tools/render_still

samples: packages
	$(PYTHON) tools/make_samples.py

clean:
	rm -rf build
