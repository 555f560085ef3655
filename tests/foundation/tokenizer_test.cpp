/*
 * Checks the tokenizer that reads numbers, colours, words and lines from files and from memory.
 * Opening an input makes it the current one, the reading functions take no handle and work on it,
 * and the end of its scope brings the outer input back. An input treats its end as a fatal error
 * unless it was opened with, or later given, leave to end. Many cases therefore compare both the
 * value read and the text left over, which shows exactly where a read stopped.
 */
#include "foundation/tokenizer.h"

#include "foundation/message_ids.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <climits>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Reads up to the end, so the input must be allowed to end. The character is held as an int, which
// keeps the end mark apart from the byte FF.
std::string rest() {
    std::string text;
    for (int c; (c = tok_getc()) != tok_end;)
        text += static_cast<char>(c);
    return text;
}

template <class Value>
struct Case {
    std::string input;
    Value value;
    std::string rest;
};

template <class Value>
void expect_reads(Value (*read)(), std::initializer_list<Case<Value>> cases) {
    for (const auto& example : cases) {
        // A fresh input for each case, closed at the end of the round, so nothing left unread
        // reaches the next one.
        const TokInput input = tok_open_memory(example.input, TokEof::ok);
        EXPECT_EQ(read(), example.value) << example.input;
        EXPECT_EQ(rest(), example.rest) << example.input;
    }
}

TEST(Tokenizer, Integers) {
    // A plus sign is not accepted and stays unread, while a minus without a digit is used up and
    // gives 0. Digits beyond the range of int are still consumed, and the value stops at the
    // limit.
    expect_reads(tok_read_int, {{" # 1\n12abc", 12, "abc"},
                                {"+5", 0, "+5"},
                                {"- 3", 0, " 3"},
                                {"-42\n", -42, "\n"},
                                {"", 0, ""},
                                {"99999999999999999999999", INT_MAX, ""},
                                {"-99999999999", INT_MIN, ""}});
}

TEST(Tokenizer, Reals) {
    // Unlike the integers, reals skip foreign text in front, and give 0 if no number follows.
    // Digits after the ninth decimal are dropped, and a huge exponent ends at DBL_MAX or 0.
    expect_reads(tok_read_real, {{"abc\n+1.5e2,", 150, ","},
                                 {"# 7\n-.5", -0.5, ""},
                                 {"x # 7", 7, ""},
                                 {"1.2.3", 1.2, ".3"},
                                 {"0.1234567891 ", 0.123456789, " "},
                                 {"3E-1", 3 * 0.1, ""},
                                 {"3000000000", 3e9, ""},
                                 {"-1e+2000000000", -DBL_MAX, ""},
                                 {"1e-2000000000", 0, ""},
                                 {"none", 0, ""}});
}

TEST(Tokenizer, Colours) {
    // A number without a point is a level as it stands, so "1" stays 1. With a point, values up to
    // 1 are fractions of 255: "0.5" gives 127.5, cut to 127. Above 1 they are levels again, so
    // "1.5" gives 1 and "1e30" stops at 255.
    expect_reads(tok_read_colour,
                 {{"1", 1}, {"1.0", 255}, {"0.5", 127}, {"1.5", 1}, {"1e30", 255}, {"0.999", 254}, {"-0.2", -50}});
    // The three channels are limited to 0 to 255 here, whereas a single colour may come back
    // negative.
    expect_reads(tok_read_rgb, {{"-0.2 7 300", {0, 7, 255}}});
    expect_reads(tok_read_vec3, {{"1, 2, 3", {1, 2, 3}}});
}

TEST(Tokenizer, Texts) {
    // Inside a word # is an ordinary character, and a note needs a blank before it. The blank that
    // ends a word is consumed, but a line end is not. Words are cut at 255 characters, and the
    // surplus is skipped rather than left for the next read.
    expect_reads(tok_read_word, {{"#x\n a#\xFF  # note", "a#\xFF", " # note"},
                                 {"word\nnext", "word", "\nnext"},
                                 {"\"two words\"x", "two words", "x"},
                                 {"abc\"def ghi\" ", "abcdef ghi", " "},
                                 {"\"open end\nx", "open end", "\nx"},
                                 {std::string(300, 'a') + " b", std::string(255, 'a'), "b"}});
    expect_reads(tok_read_quoted, {{" a\t\"b c\" d\n", " ab c", " d\n"}, {"plain\r\nx", "plain", "x"}});

    const TokInput input = tok_open_memory("\"\" k\xE9y: v\n123456\nlast", TokEof::ok);
    std::string text;
    // The quoted mark tells an empty word in quotes from a word that is missing.
    EXPECT_TRUE(tok_read_word().empty() && tok_was_quoted());
    // The stop character belongs to the result, while the blank and the byte E9 are left out.
    EXPECT_TRUE(tok_read_until(text, ':') && text == "ky:") << text;
    // No colon follows on this line, so the read stops at the line end and leaves it for
    // tok_skip_line.
    EXPECT_TRUE(tok_read_until(text, ':') && text == "v") << text;
    EXPECT_EQ(tok_skip_line(), '\n');
    // A line longer than the limit is split, and its remainder comes back as the next line.
    EXPECT_TRUE(tok_read_line(text, 4) && text == "1234") << text;
    EXPECT_TRUE(tok_read_line(text) && text == "56") << text;
    // The last line has no end, so the call returns false although it has filled in the text.
    EXPECT_TRUE(!tok_read_line(text) && text == "last" && tok_at_end()) << text;
}

TEST(Tokenizer, Searching) {
    const TokInput input = tok_open_memory("aaab # {\n{ \t\n #x\n y", TokEof::ok);
    // The match starts at the second "a". A search that began afresh after the failure at the
    // third letter would miss it.
    EXPECT_TRUE(tok_find("aab"));
    EXPECT_TRUE(tok_skip_to_char('{'));
    EXPECT_EQ(tok_peek_inline(), '\n');
    EXPECT_EQ(tok_line(), 2);
    // This look ahead crosses line ends but stops at the note, while tok_next_char skips the note
    // as well.
    EXPECT_EQ(tok_peek_blank(), '#');
    EXPECT_EQ(tok_next_char(), 'y');
    EXPECT_FALSE(tok_find("z"));
}

// Over the paddings, every byte of the text comes to lie at the border between two blocks.
TEST(Tokenizer, AllLineEndsParseAlikeWhereverABlockEnds) {
    const TestFolder folder;
    for (const std::string end : {"\n", "\r\n", "\r", "\n\r"}) {
        const std::string text = "word" + end + "-12.5" + end + end + "# note" + end + "7" + end;
        // Padding of the block size less this number puts exactly that many bytes of the text into
        // the first block. It therefore also splits the pairs "\r\n" and "\n\r", which must still
        // count as one line end.
        for (std::size_t before_border = 0; before_border <= text.size(); ++before_border) {
            SCOPED_TRACE(testing::PrintToString(end) + std::to_string(before_border));
            write_file("input", std::string(TOKEN_BUFFER_SIZE - before_border, ' ') + text);
            const TokInput input = tok_open("input");
            EXPECT_EQ(tok_read_word(), "word");
            tok_skip_line();
            EXPECT_EQ(tok_read_real(), -12.5);
            EXPECT_EQ(tok_line(), 2);
            EXPECT_EQ(tok_read_int(), 7);
            EXPECT_EQ(tok_line(), 5);
            // The input was opened without leave to end, and rest() would otherwise fail at its
            // last read.
            tok_eof_ok() = true;
            // Whatever the line end in the file, a single "\n" is delivered.
            EXPECT_EQ(rest(), "\n");
            EXPECT_EQ(tok_offset(), tok_size());
        }
    }
}

TEST(Tokenizer, InputsNestAndRewind) {
    const TokInput outer = tok_open_memory("\none two ");
    EXPECT_EQ(tok_read_word(), "one");
    {
        TokInput inner = tok_open_memory("replaced");
        // The new input opens while the old one is still there, and the assignment then closes the
        // old one, which is no longer the innermost.
        inner = tok_open_memory("inner", TokEof::ok);
        EXPECT_EQ(rest(), "inner");
    }
    // The leave to end and the line number belong to each input, so the inner one has not changed
    // those of the outer.
    EXPECT_FALSE(tok_at_end() || tok_eof_ok());
    EXPECT_EQ(tok_line(), 2);
    EXPECT_EQ(tok_read_word(), "two");
    tok_rewind();
    EXPECT_EQ(tok_line(), 1);
    EXPECT_EQ(tok_read_word(), "one");
}

TEST(Tokenizer, Errors) {
    const TestFolder folder;
    // The checks on message texts below need the real catalogue.
    load_shipped_catalogue();
    write_file("empty.db", "");
    // A missing file gives an empty handle, but an empty file is fatal unless its end was allowed.
    EXPECT_FALSE(tok_open("missing.db"));
    const ErrorReport empty = fatal_error_of([] { (void)tok_open("empty.db"); });
    EXPECT_EQ(empty.number, Error::unexpected_end_of_file);
    EXPECT_THAT(empty.text, HasSubstr("empty.db"));
    EXPECT_EQ(empty.file, "empty.db") << "bad input carries its place";
    EXPECT_TRUE(tok_open("empty.db", TokEof::ok) && tok_at_end());
    {
        // A failed read must not pass for an empty file, even when the input is allowed to end.
        const FileFault fault(FileOperation::read);
        EXPECT_TRUE(fatal_error_of([] { (void)tok_open("empty.db", TokEof::ok); }).number);
    }

    const ErrorCapture errors;
    const TokInput input = tok_open_memory("0.5\n2\n");
    EXPECT_EQ(tok_read_real_in(0, 1), 0.5);
    // A number outside the range is reported with its line, then replaced by the nearest limit,
    // here 1 for 2, and reading goes on.
    EXPECT_EQ(tok_read_real_in(0, 1), 1);
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::number_out_of_range));
    EXPECT_THAT(errors.text(), HasSubstr("line 2"));
    EXPECT_EQ(errors.reports().at(0).line, 2);
    // Running out of input is fatal, and the message says "buffer" because memory has no file
    // name.
    EXPECT_THAT(fatal_error_of(tok_read_int).text, HasSubstr("buffer"));
}

} // namespace
