/*
 * Goes through the drawing once: dxf_read_file() walks from section to section, and read_section()
 * hands the known ones to their own readers. They share one stream of groups, and each leaves it
 * on a record that its caller has still to look at. Layers and blocks are stored as they are met,
 * entities go to the converter at once, and the materials are written last, when the layers are
 * complete.
 */
#include "cadimport/dxf/reader.h"

#include "cadimport/dxf/convert.h"
#include "foundation/errors.h"
#include "toolkit/dialogs/progress.h"

namespace {

constexpr int definitions_bar = 0, entities_bar = 1;

/// Each reader of a section starts just after the section's name, and leaves the groups on the record that ends it.
struct Reader {
    Reader(CadRun& run, const DxfOptions& options)
        : log(run.source.beside(dxf_log_name)), input(log), converter(run, options, input) {}

    // input is built from log and converter from input, so the order of these members matters.
    DxfLog log;
    DxfInput input;
    DxfGroups& groups = input.groups;
    DxfConverter converter;
    bool has_entities = false, skipping_reported = false;
};

/// A section whose own end is missing ends with the next one, or with the file.
bool in_section(const DxfGroups& groups) {
    using enum DxfKeyword;
    return groups.record() != end_section && groups.record() != section && groups.record() != end_of_file;
}

void dxf_read_header(Reader& reader) {
    const DxfGroup& group = reader.groups.current();
    // Variables have code 9, not 0, so the whole header belongs to the section's record and one
    // loop covers it. Each variable name sets the flag anew, so a code 70 counts only under the
    // variable just named.
    for (bool flatland = false; reader.groups.dxf_next_group();) {
        if (group.code == DXF_VARIABLE)
            flatland = group.keyword == DxfKeyword::flatland;
        else if (flatland && group.code == DXF_FLAGS)
            reader.converter.use_elevations(group.integer() != 0);
    }
}

void read_layer(Reader& reader) {
    std::optional<std::string> name;
    int flags = 0;
    const DxfGroup& group = reader.groups.current();
    // The groups come in any order, so both values are collected before the layer is declared.
    // group refers to the stream's own group and changes with each step.
    while (reader.groups.dxf_next_group()) {
        if (group.code == DXF_NAME)
            name = group.text;
        else if (group.code == DXF_FLAGS)
            flags = group.integer();
    }
    if (name)
        reader.input.layers.declare(*name, flags);
}

void dxf_read_tables(Reader& reader) {
    for (reader.groups.skip_record(); in_section(reader.groups);) {
        if (reader.groups.record() == DxfKeyword::layer)
            read_layer(reader);
        else
            reader.groups.skip_record();
    }
}

void dxf_read_blocks(Reader& reader) {
    // Null outside a block, where entities are read and dropped.
    DxfBlock* block = nullptr;
    DxfEntity entity;
    for (reader.groups.skip_record(); in_section(reader.groups);) {
        const bool has_points = dxf_read_entity(reader.input, entity);
        if (entity.type == DxfKeyword::block)
            block = &reader.converter.define_block(entity.block_name, entity.points[0] + Vec3{0, 0, entity.elevation});
        else if (entity.type == DxfKeyword::end_block)
            block = nullptr;
        else if (block && has_points)
            block->entities.push_back(entity);
    }
}

void dxf_read_entities(Reader& reader) {
    // Only the first such section changes bars; the second bar measures from where the input
    // stands now. current() makes a first layer if there is none, so the scene has at least one
    // material.
    if (!std::exchange(reader.has_entities, true)) {
        progress_fill(definitions_bar);
        reader.groups.show_progress_on(entities_bar);
        reader.input.layers.current();
    }
    DxfEntity entity;
    for (reader.groups.skip_record(); in_section(reader.groups);)
        if (dxf_read_entity(reader.input, entity) && entity.type != DxfKeyword::block &&
            !reader.converter.dxf_convert_entity(entity))
            reader.log.dxf_error(DxfFault::not_converted);
}

void read_section(Reader& reader) {
    do {
        if (!reader.groups.dxf_next_group())
            return;
    } while (reader.groups.current().code != DXF_NAME);

    switch (reader.groups.current().keyword) {
    case DxfKeyword::header: return dxf_read_header(reader);
    case DxfKeyword::tables: return dxf_read_tables(reader);
    case DxfKeyword::blocks: return dxf_read_blocks(reader);
    case DxfKeyword::entities: return dxf_read_entities(reader);
    default:
        if (!std::exchange(reader.skipping_reported, true))
            err_show(Error::dxf_newer_release);
        // Passes only the section's own record; dxf_read_file() then skips the records inside it
        // one by one.
        reader.groups.skip_record();
    }
}

void dxf_read_file(Reader& reader) {
    while (reader.groups.record() != DxfKeyword::end_of_file) {
        if (reader.groups.record() == DxfKeyword::section)
            read_section(reader);
        else
            reader.groups.skip_record();
    }
    if (!reader.has_entities)
        reader.log.refuse(Error::dxf_unreadable);
}

} // namespace

bool dxf_import(const CadSource& source, const DxfOptions& options) {
    return cad_import(source, [&](CadRun& run) {
        progress_add_bar(entities_bar, CadProgress::steps, std::nullopt);
        Reader reader(run, options);
        dxf_read_file(reader);
        progress_fill(entities_bar);
        db_write_scene(run, reader.input.layers.materials());
    });
}
