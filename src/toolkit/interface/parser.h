// toolkit/interface/parser.h: the statements of the interface file.
//
// A statement is a keyword, a colon and its arguments; keywords match by prefix, in any case. "NULL" or "NIL" in place
// of a name means none, and a name must be defined before it is used.
//
//   name:   text                          color:  name red green blue
//   font:   name number variant           style:  name font alignment six-colours
//   cadre:  name fill six-colours         pict:   name file replace-colour key-colour keep
//   widget: name normal pressed thumb inset text
//   begin:  label
//       window: id     type: n     position: x y     size: w h     background: colour     title: message
//       resizeable: n  closeable: n  zoomable: n  modale: n
//       image:   picture x y              message: message x y w h style
//       cadre:   frame-style x y w h      item:    id look x y w h message style frame-style text
//   end:
#pragma once

/// Adds what the tokenizer's input holds to the definitions and the descriptions. The input must allow its end.
void itf_parse();

/// Coordinates from files are kept within 16 bits, so that no sum of them overflows.
constexpr int itf_short(int value) {
    return value < -0x8000 ? -0x8000 : value > 0x7FFF ? 0x7FFF : value;
}
