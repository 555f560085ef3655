#include "foundation/test_seam.h"

FoundationSeam& foundation_seam() {
    // Never destroyed: files and arrays with static storage still ask while the program exits.
    static auto& seam = *new FoundationSeam;
    return seam;
}
