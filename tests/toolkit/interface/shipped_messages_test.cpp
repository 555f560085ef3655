// The shipped catalogues against the header that names their messages and shows the arguments of each.
#include "foundation/messages.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

namespace {

/// The conversion letters of a format, in order.
std::string conversions(std::string_view text) {
    // The text "%-5.2lf of %d" gives "fd": the search stops at a percent sign, skips flags, width,
    // precision and l, and keeps the letter it lands on. In "%%" it lands on the second sign,
    // which is no letter, so a literal percent adds nothing.
    std::string letters;
    for (std::size_t at = text.find('%'); at != text.npos; at = text.find('%', at + 1)) {
        at = text.find_first_not_of("0123456789.-+l", at + 1);
        if (at == text.npos)
            break;
        if (std::isalpha(static_cast<unsigned char>(text[at])))
            letters += text[at];
    }
    return letters;
}

TEST(ShippedMessages, EveryNamedMessageExistsInBothLanguagesWithTheSameArguments) {
    const std::map<std::string, MessageGroup> groups{{"Msg", MessageGroup::general},
                                                     {"Help", MessageGroup::help},
                                                     {"Alert", MessageGroup::alerts},
                                                     {"Error", MessageGroup::errors}};
    for (const int language : {0, 1}) {
        load_shipped_catalogue(language);
        std::istringstream header(read_file(source_path("src/foundation/message_ids.h")));
        std::span<const std::string> texts;
        std::string comment;
        int named = 0;
        for (std::string line; std::getline(header, line);) {
            std::string first, second, third;
            std::istringstream(line) >> first >> second >> third;
            if (first == "///") {
                // Comment lines pile up until a line of another kind comes, so a message whose
                // arguments are spread over several lines is compared as a whole.
                comment += line;
                continue;
            }
            if (first == "enum") {
                // An enum that is not in the map makes at() throw, so a new group has to be added
                // there as well.
                texts = msg_group(groups.at(third));
            } else if (second == "=") {
                SCOPED_TRACE(first + " in language " + std::to_string(language));
                // From a line such as "name = 12," the third word is "12,", and stoi stops at the
                // comma. The assertion below ends the test before a number past the end can be
                // used as an index.
                const std::size_t number = std::stoi(third);
                ASSERT_LT(number, texts.size());
                EXPECT_NE(texts[number], "");
                EXPECT_EQ(conversions(texts[number]), conversions(comment));
                ++named;
            }
            comment.clear();
        }
        // Without this floor the test would also pass if no line of the header were recognised.
        EXPECT_GT(named, 100);
    }
}

} // namespace
