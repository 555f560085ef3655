// scene/shader/older/older_format.h: shader files of the earlier generation, which are only ever read.
//
// Such a file is a list of records made of "keyword : value" lines, mostly in French, with any text in between. It
// carries no property tree: once its graph has the shape of today's, the tree is compiled from it. Faults in it are
// reported, and reading goes on.
#pragma once

struct ShaderDoc;

/// Reads the tokenizer's input into an empty document, the last record first. False when it holds no record.
bool shader_read_keywords(ShaderDoc& doc);

/// Links the graph and takes out the nodes that only served the editor that wrote it. False for a document without
/// nodes.
bool shader_read_fixup(ShaderDoc& doc);
