/*
 * Checks that cli::CliArguments reads options, their values and a lone word in any order, and that
 * each incomplete or ambiguous command line throws UsageError, either while reading or at finish.
 */
#include "cli/cli_arguments.h"

#include <gtest/gtest.h>

using cli::CliArguments;
using cli::UsageError;

TEST(CliArguments, ReadsFlagsValuesAndWordsInAnyOrder) {
    // "--setor" takes the two values that follow it; "setor" is the only token not claimed by an
    // option, so it is the word even though it comes first.
    CliArguments args({"setor", "--setor", "1", "5", "--firma", "7", "--lotacao"});
    EXPECT_EQ(args.word(), "setor");
    EXPECT_EQ(args.required("--firma"), "7");
    EXPECT_EQ(args.values("--setor", 2), QStringList({"1", "5"}));
    EXPECT_TRUE(args.flag("--lotacao"));
    EXPECT_FALSE(args.flag("--apagar-ppps"));
    // An option that was not given reads as a null QString, whereas required throws.
    EXPECT_EQ(args.value("--emissao"), QString());
    // finish passes because every token was read by one of the calls above.
    EXPECT_NO_THROW(args.finish());
}

TEST(CliArguments, RefusesWhatWouldOtherwiseBeMisread) {
    struct Case {
        const char* name;
        QStringList arguments;
        std::function<void(CliArguments&)> read;
    };
    // Most cases fail on the read itself; for a leftover option or word, reading "--firma"
    // succeeds and only finish throws.
    const Case cases[] = {
        {"missing required option", {}, [](CliArguments& a) { a.required("--firma"); }},
        {"value missing at the end", {"--firma"}, [](CliArguments& a) { a.value("--firma"); }},
        {"value taken by the next option", {"--firma", "--pdf", "x"}, [](CliArguments& a) { a.value("--firma"); }},
        {"second of two values missing", {"--setor", "1"}, [](CliArguments& a) { a.values("--setor", 2); }},
        {"option given twice", {"--firma", "1", "--firma", "2"}, [](CliArguments& a) { a.value("--firma"); }},
        {"unknown option left unread", {"--firma", "1", "--fimra"},
         [](CliArguments& a) {
             a.value("--firma");
             a.finish();
         }},
        {"stray word left unread", {"--firma", "1", "extra"},
         [](CliArguments& a) {
             a.value("--firma");
             a.finish();
         }},
    };
    for (const Case& c : cases) {
        CliArguments args(c.arguments);
        EXPECT_THROW(c.read(args), UsageError) << c.name;
    }
}
