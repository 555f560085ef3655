/*
 * Checks text formatting, the parsing and cutting of strings, keyword lookup and the display of
 * lengths. Formatting is compared with snprintf wherever both accept the same arguments, and with
 * written-out results where the checked version behaves differently. The remaining tests are
 * tables of input and expected output that share no state.
 */
#include "foundation/text/format.h"
#include "foundation/text/strings.h"
#include "foundation/text/units.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

template <class Value>
void expect_as_printf(std::initializer_list<const char*> formats, std::initializer_list<Value> values) {
    // Each format meets each value, so the negative numbers also go through the unsigned and
    // hexadecimal formats.
    for (const char* format : formats) {
        for (const Value value : values) {
            // Large enough for DBL_MAX under %f, which has 309 digits before the point.
            char expected[600];
            std::snprintf(expected, sizeof expected, format, value);
            EXPECT_EQ(text_format(format, value), expected) << format;
        }
    }
}

TEST(Format, AgreesWithPrintf) {
    expect_as_printf({"%d", "<%5i>", "%-5d|", "%05d", "%+d", "% d", "%8.3d", "%u", "%02x", "%X", "%o", "%d%%"},
                     {0, 7, -7, 123456, INT_MIN, INT_MAX});
    // The values 0.5, 2.5 and 0.125 lie exactly between two results at some of these precisions,
    // and must round the same way as the library does.
    expect_as_printf({"%f", "%.0lf", "%.2f", "%9.3f", "%-9.1f|", "%+08.2f", "%e", "%.2E", "%g", "%.10g"},
                     {0.0, -0.0, 0.5, 2.5, 0.125, 1.005, -1e-7, 999999.9999996, 1234.56789, 1e15, DBL_MAX, -HUGE_VAL});
    expect_as_printf({"%s", "%6s", "%-6s|", "%.2s"}, {"", "abc", "longer than six"});
    // Stars take the width and the precision from the arguments: width 3 turns 1 into "  1", and
    // precision 1 prints the integer 2 as "2.0".
    EXPECT_EQ(text_format("%c%*d %.*f %lld", 'a', 3, 1, 1, 2, LLONG_MIN), "a  1 2.0 -9223372036854775808");
}

TEST(Format, WhatDoesNotFitIsShownAsItStands) {
    // The 1 does not fit %s but is used up by it, so %d gets the 2 and the last %d finds nothing
    // left.
    EXPECT_EQ(text_format("%s then %d, %d", 1, 2), "%s then 2, %d");
    // %n takes no argument, so the 1 still goes to %d. The text does not fit %5.2f, and the lone %
    // at the end stays as well.
    EXPECT_EQ(text_format("%n%d %5.2f %", 1, "text"), "%n1 %5.2f %");
    EXPECT_EQ(text_format("%d", 1.5), "%d");
    // Width and precision are capped, so a format cannot ask for a text of unbounded size.
    EXPECT_LT(text_format("%999999999999.999999999999f", DBL_MAX).size(), 600u);
}

TEST(Strings, TypedNumbers) {
    // A comma counts as a point and a minus survives only in front. A second point drops the
    // decimals typed before it, so "1.23.45" becomes "1.45", while a third one is kept.
    for (const auto& [typed, clean] : {std::pair("1,5 cm", "1.5"),
                                       {"--2", "-2"},
                                       {"-3-4", "-34"},
                                       {"1.23.45", "1.45"},
                                       {"3.1.4.1", "3.4.1"},
                                       {"12", "12"}})
        EXPECT_EQ(util_str_clean_number(typed), clean);
    EXPECT_EQ(util_str_to_real(" +12.5 abc"), 12.5);
    EXPECT_EQ(util_str_to_real("-.5e1"), -5);
    // Text directly after the digits spoils a number, whereas text after a blank, as in " +12.5
    // abc", is ignored. A real that overflows is refused, but an integer stops at the limit of
    // int.
    for (const char* text : {"", " ", "12abc", "12,5", "-", "+-1", "nan", "inf", "1e999"})
        EXPECT_FALSE(util_str_to_real(text) || util_str_to_int(text)) << text;
    EXPECT_EQ(util_str_to_int(" 4 2"), 4);
    EXPECT_EQ(util_str_to_int("-99999999999"), INT_MIN);
    EXPECT_FALSE(util_str_to_int("1.5"));
}

TEST(Strings, CaseAndKeywords) {
    // Only ASCII letters change case; the byte E9 passes through untouched.
    EXPECT_EQ(util_str_upper("caf\xE9_z"), "CAF\xE9_Z");
    EXPECT_LT(util_str_icmp("ab", "ABC"), 0);
    // Bytes compare as unsigned values, so E9 sorts after "Z" even where char is signed.
    EXPECT_GT(util_str_icmp("\xE9", "Z"), 0);
    EXPECT_TRUE(util_is_null_name("nIl") && util_is_null_name("") && !util_is_null_name("NULLS"));

    // An entry matches when the word begins with it, and the first match wins. Therefore
    // "menus_type" has to stand before "menu", and "menubar" is found as 2, not 3. The word "men"
    // is shorter than all the entries and matches none.
    const KeywordEntry<int> table[] = {{12, "menus_type"}, {2, "menu"}, {3, "menubar"}};
    EXPECT_EQ(util_keyword_find("MENUS_TYPE", table), 12);
    EXPECT_EQ(util_keyword_find("menubar", table), 2);
    EXPECT_FALSE(util_keyword_find("men", table));
}

TEST(Strings, ACutSparesWholeCharacters) {
    // The limit counts bytes, and the euro sign takes three of them. Three bytes would hold "a"
    // and two thirds of the sign, so the sign is dropped whole; four bytes hold both.
    EXPECT_EQ(util_str_copy("a€b", 3), "a");
    EXPECT_EQ(util_str_copy("a€b", 4), "a€");
    // The byte B0 alone is no valid UTF-8, and it must not cause the digits before the cut to be
    // dropped.
    EXPECT_EQ(util_str_copy("90\xB0", 2), "90");
}

TEST(Units, DecimalsFollowTheMagnitude) {
    // Numbers below 1 keep three significant digits, so 0.05 shows as "0.0500". Large ones are
    // rounded to whole units, the sign does not affect the choice, and a negative zero loses its
    // sign.
    for (const auto& [value, text] : {std::pair(250.0, "250"),
                                      {12.5, "12.5"},
                                      {-3.75, "-3.75"},
                                      {0.5, "0.500"},
                                      {0.05, "0.0500"},
                                      {0.0005, "0.000500"},
                                      {1234.6, "1235"},
                                      {-0.0, "0"}})
        EXPECT_EQ(scene_length_format(value), text);
}

} // namespace
