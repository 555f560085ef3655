"""The nodes of a shader's graph. Arithmetic on a node makes further nodes, and works out their values as it goes.

A change travels along each link once, and only controls are read back from the material when a panel opens. So a
function may combine controls and constants, or one other function with constants, but nothing else.
"""

import enum
import itertools
import operator


class Kind(enum.IntEnum):
    SWATCH = 1
    FUNCTION = 3
    SLIDER = 4
    LAMP = 5
    BUTTON = 6
    PICTURE = 7
    CONSTANT = 8
    DIAL = 9
    CURVE = 10
    RELAY = 12
    CHECK_BOX = 14
    TEXT = 15
    RADIO = 16
    ROTATE = 30
    SCALE = 31
    LEAF = 50
    TURBULENCE = 51
    CHECKER = 52
    MAP = 53


FUNCTIONS = {operator.add: 100, operator.sub: 101, operator.truediv: 102, operator.mul: 103, operator.abs: 109}
UNNAMED, OWN_NAME, ROTATION_NAME = 0, 1, 8
NOWHERE = (-100, -100, 0, 0)


def value_of(term):
    return term.value if isinstance(term, Node) else term


def numbers(*terms):
    return " ".join(f"{value_of(term):.6f}".rstrip("0").rstrip(".") for term in terms)


class Graph:
    def __init__(self):
        self.nodes = []

    def add(self, kind, value=0, inputs=(), **details):
        self.nodes.append(Node(self, kind, value, list(inputs), **details))
        return self.nodes[-1]

    def function(self, operation, *terms):
        inputs = [term if isinstance(term, Node) else self.add(Kind.CONSTANT, term) for term in terms]
        return self.add(Kind.FUNCTION, operation(*map(value_of, terms)), inputs, subkind=FUNCTIONS[operation])

    def text(self):
        """A control is read back through its consumers from the last one listed to the first, until one is exact."""
        nodes = sorted(self.nodes, key=lambda node: node.read_first)
        ids = dict(zip(nodes, itertools.count()))
        return "".join(node.record(ids) for node in nodes)


class Node:
    def __init__(self, graph, kind, value, inputs, subkind=0, rect=NOWHERE, name=None, formats=(0, 0), data=()):
        """An input that is no node is an open slot. `data` are the lines that only this kind of node has."""
        self.graph, self.kind, self.value, self.inputs = graph, kind, value, inputs
        self.subkind, self.rect, self.name, self.formats, self.data = subkind, rect, name, formats, data
        self.read_first = False

    def record(self, ids):
        naming = f'{OWN_NAME} "{self.name}"' if self.name else ROTATION_NAME if self.kind == Kind.BUTTON else UNNAMED
        sources = [ids[source] if isinstance(source, Node) else -1 for source in self.inputs]
        lines = [numbers(*self.rect), numbers(len(sources), *sources), numbers(*self.formats), "-1 -1",
                 numbers(self.value), *self.data]
        return f"> {ids[self]} {self.kind:d} {self.subkind} {naming}\n" + "".join(f"   {line}\n" for line in lines)

    def __mul__(self, other):
        return self.graph.function(operator.mul, self, other)

    def __truediv__(self, other):
        return self.graph.function(operator.truediv, self, other)

    def __rtruediv__(self, other):
        return self.graph.function(operator.truediv, other, self)

    def __rsub__(self, other):
        return self.graph.function(operator.sub, other, self)

    def __abs__(self):
        return self.graph.function(operator.abs, self)
