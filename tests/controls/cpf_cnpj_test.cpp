/*
 * These tests pin down the CPF/CNPJ rules that the edit widget relies on, using only strings and a
 * bare QLineEdit. checkDocument validates and formats a number in a given mode. checkOnExit builds
 * on it and decides whether the field may be left and with what text. inputMaskText and
 * qtInputMask derive a mask from the mode and options. normalizedDocument, cnpjRoot and
 * documentText read numbers that are already stored. acceptTypedDocument filters keystrokes in
 * place. No call needs any other to have run first.
 */
#include "controls/cpf_cnpj.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using enum CheckDocMode;
using enum CheckDocOption;
using Kind = DocumentKind;

// Only labels SCOPED_TRACE output. The trailing "?" covers a value outside the three enumerators,
// since the switch has no default.
const char* modeName(CheckDocMode m) {
    switch (m) {
    case moCPF: return "moCPF";
    case moCGC: return "moCGC";
    case moAutoDetect: return "moAutoDetect";
    }
    return "?";
}

// text is the formatted number when valid, the bare characters when the length fits but a check
// digit is wrong, and empty when the length or a character is wrong. kind is which document was
// tried last.
struct CheckCase {
    QString input;
    CheckDocMode mode;
    bool valid;
    QString text;
    Kind kind;
};

// Letters count as their code minus 48, so 'Z' (90) counts 42, the largest value a place can hold.
// The ZZ.ZZZ.ZZZ/ZZZZ case therefore tests the sums at their maximum. In automatic mode a failed
// 14-character input reports Cnpj and keeps its characters, while every other failure reports Cpf
// with empty text.
TEST(CheckDocument, DigitsCheckDigitsAndFormatting) {
    const CheckCase cases[] = {
        // CPF
        {"246.813.579-28", moCPF, true, "246.813.579-28", Kind::Cpf},
        {"24681357928", moCPF, true, "246.813.579-28", Kind::Cpf},
        {" 246 813 579 28 ", moCPF, true, "246.813.579-28", Kind::Cpf},
        {"246.813.579-29", moCPF, false, "24681357929", Kind::Cpf},      // second check digit
        {"246.813.579-38", moCPF, false, "24681357938", Kind::Cpf},      // first check digit
        {"529.982.247-25", moCPF, true, "529.982.247-25", Kind::Cpf},
        {"100.000.063-00", moCPF, true, "100.000.063-00", Kind::Cpf},    // remainders 1 and 0 give 0
        {"100.000.281-00", moCPF, true, "100.000.281-00", Kind::Cpf},    // remainders 0 and 1 give 0
        {"111.111.111-11", moCPF, true, "111.111.111-11", Kind::Cpf},    // equal digits pass the rule
        {"00000000000", moCPF, true, "000.000.000-00", Kind::Cpf},
        {"2468135792", moCPF, false, "", Kind::Cpf},                     // ten digits
        {"246813579280", moCPF, false, "", Kind::Cpf},                   // twelve digits
        {"246.813.579_28", moCPF, false, "", Kind::Cpf},                 // mask blank is not removed
        {"2468135792a", moCPF, false, "", Kind::Cpf},
        {QStringLiteral("٢٤٦٨١٣٥٧٩٢٨"), moCPF, false, "", Kind::Cpf},   // digits, but not 0-9
        {"", moCPF, false, "", Kind::Cpf},
        {"86.420.975/0001-94", moCPF, false, "", Kind::Cpf},
        // CNPJ
        {"86.420.975/0001-94", moCGC, true, "86.420.975/0001-94", Kind::Cnpj},
        {"86420975000194", moCGC, true, "86.420.975/0001-94", Kind::Cnpj},
        {"86.420.975/0001-95", moCGC, false, "86420975000195", Kind::Cnpj},
        {"86.420.975/0001-04", moCGC, false, "86420975000104", Kind::Cnpj},
        {"11.222.333/0001-81", moCGC, true, "11.222.333/0001-81", Kind::Cnpj},
        {"10000000000900", moCGC, true, "10.000.000/0009-00", Kind::Cnpj},  // remainders 1 and 0
        {"10000000006500", moCGC, true, "10.000.000/0065-00", Kind::Cnpj},  // remainders 0 and 1
        {"246.813.579-28", moCGC, false, "", Kind::Cnpj},
        // alphanumeric CNPJ: letters in the first twelve places count as their code minus 48
        {"12.ABC.345/01DE-35", moCGC, true, "12.ABC.345/01DE-35", Kind::Cnpj},
        {"12ABC34501DE35", moCGC, true, "12.ABC.345/01DE-35", Kind::Cnpj},
        {"12.abc.345/01de-35", moCGC, true, "12.ABC.345/01DE-35", Kind::Cnpj},   // lower case taken as upper
        {"12.ABC.345/01DE-34", moCGC, false, "12ABC34501DE34", Kind::Cnpj},       // second check digit
        {"12.ABC.345/01DE-45", moCGC, false, "12ABC34501DE45", Kind::Cnpj},       // first check digit
        {"12.ABD.345/01DE-35", moCGC, false, "12ABD34501DE35", Kind::Cnpj},       // one letter changed
        {"12.ABC.345/0001-88", moCGC, true, "12.ABC.345/0001-88", Kind::Cnpj},
        {"AB.000.100/01A0-01", moCGC, true, "AB.000.100/01A0-01", Kind::Cnpj},   // remainder 0 gives 0
        {"ZZ.ZZZ.ZZZ/ZZZZ-62", moCGC, true, "ZZ.ZZZ.ZZZ/ZZZZ-62", Kind::Cnpj},   // the highest values
        {"12.ABC.345/01DE-3A", moCGC, false, "", Kind::Cnpj},                     // check digits are numeric
        {"12.ABC.345/01DE-A5", moCGC, false, "", Kind::Cnpj},
        {QStringLiteral("12.ÁBC.345/01DE-35"), moCGC, false, "", Kind::Cnpj},     // A to Z only
        {"12.AB?.345/01DE-35", moCGC, false, "", Kind::Cnpj},
        {"12ABC34501DE35", moCPF, false, "", Kind::Cpf},                          // a CPF stays numeric
        {"2468135792A", moCPF, false, "", Kind::Cpf},
        // automatic: CPF first, then CNPJ
        {"24681357928", moAutoDetect, true, "246.813.579-28", Kind::Cpf},
        {"86420975000194", moAutoDetect, true, "86.420.975/0001-94", Kind::Cnpj},
        {"86420975000195", moAutoDetect, false, "86420975000195", Kind::Cnpj},
        {"24681357929", moAutoDetect, false, "", Kind::Cpf},  // the CNPJ attempt's text
        {"abc", moAutoDetect, false, "", Kind::Cpf},
        {"12.abc.345/01de-35", moAutoDetect, true, "12.ABC.345/01DE-35", Kind::Cnpj},
        {"12ABC34501DE34", moAutoDetect, false, "12ABC34501DE34", Kind::Cnpj},
        {"ABC.DEF.GHI-JK", moAutoDetect, false, "", Kind::Cpf},
    };
    // SCOPED_TRACE tags all three expectations of a case with its input and mode, so one bad row
    // is identified without stopping the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString() + " " + modeName(c.mode));
        const DocumentCheck got = checkDocument(c.input, c.mode);
        EXPECT_EQ(got.valid, c.valid);
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(got.kind, c.kind);
    }
}

// In the text form, '>' upper-cases the CNPJ and 'a' admits letters in its first twelve places.
// The middle field is 1 with every option and 0 in the two cases without opMaskSave. Without
// opUseMask, or in automatic mode, there is no mask at all.
TEST(InputMask, TextByModeAndOptions) {
    const struct {
        CheckDocMode mode;
        CheckDocOptions options;
        QChar blank;
        QString expected;
    } cases[] = {
        {moCPF, kAllCheckDocOptions, u'_', "999\\.999\\.999\\-99;1;_"},
        {moCGC, kAllCheckDocOptions, u'_', ">aa\\.aaa\\.aaa\\/aaaa\\-99;1;_"},
        {moCPF, opUseMask, u'_', "999\\.999\\.999\\-99;0;_"},
        {moCGC, opUseMask | opAllowBlankValue, u' ', ">aa\\.aaa\\.aaa\\/aaaa\\-99;0; "},
        {moCPF, kAllCheckDocOptions & ~CheckDocOptions(opUseMask), u'_', ""},
        {moAutoDetect, kAllCheckDocOptions, u'_', ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(modeName(c.mode));
        EXPECT_EQ(inputMaskText(c.mode, c.options, c.blank), c.expected);
    }
    // Leaving out the blank character gives '_'.
    EXPECT_EQ(inputMaskText(moCGC, kAllCheckDocOptions), ">aa\\.aaa\\.aaa\\/aaaa\\-99;1;_");
}

// The masks' digits may be left out, as in the original edit: a half-typed
// number is the check's business, not the mask's.
TEST(InputMask, QtMaskGroupsDigitsAndLeavesThemOptional) {
    // The Qt form uses '0' and 'n', both optional, so a partial number still satisfies the mask.
    // ';_' is the blank, and automatic mode again gets no mask.
    EXPECT_EQ(qtInputMask(moCPF, kAllCheckDocOptions), "000\\.000\\.000\\-00;_");
    EXPECT_EQ(qtInputMask(moCGC, kAllCheckDocOptions), ">nn\\.nnn\\.nnn\\/nnnn\\-00;_");
    EXPECT_EQ(qtInputMask(moAutoDetect, kAllCheckDocOptions), "");

    QLineEdit edit;
    // Setting raw characters on the masked edit makes Qt insert the literals and upper-case the
    // letters, giving the same text checkDocument formats.
    edit.setInputMask(qtInputMask(moCGC, kAllCheckDocOptions));
    edit.setText("86420975000194");
    EXPECT_EQ(edit.text(), "86.420.975/0001-94");
    EXPECT_TRUE(edit.hasAcceptableInput());

    edit.setText("12abc34501de35");
    EXPECT_EQ(edit.text(), "12.ABC.345/01DE-35");
    EXPECT_TRUE(checkDocument(edit.text(), moCGC).valid);

    // Three digits satisfy the optional-digit mask but fail the check, which is exactly the split
    // of duties the test's heading describes.
    edit.setText("864");
    EXPECT_TRUE(edit.hasAcceptableInput());
    EXPECT_FALSE(checkDocument(edit.text(), moCGC).valid);

    // A cleared masked edit returns only its literals, and checkOnExit counts that as a blank
    // value, which all options allow.
    edit.clear();
    EXPECT_TRUE(checkOnExit(edit.text(), moCGC, kAllCheckDocOptions).valid);  // an empty mask is blank
}

// refusedAs names the document whose message the widget raises. std::nullopt with valid false
// means the invalid number may still leave the field.
struct ExitCase {
    const char* name;
    CheckDocMode mode;
    CheckDocOptions options;
    QString input;
    bool valid;
    QString text;
    std::optional<Kind> refusedAs;
};

// Outside automatic mode the text is never reformatted: every moCPF and moCGC case expects its
// input back unchanged. In automatic mode an unusable entry is emptied and accepted when blanks
// are allowed. A 14-character failure stays, and is refused as Cnpj unless invalid exits are
// allowed.
TEST(CheckOnExit, AcceptRefuseAndTheResultingText) {
    const CheckDocOptions all = kAllCheckDocOptions;
    const CheckDocOptions blankOnly = opAllowBlankValue;
    const CheckDocOptions strict = opUseMask | opMaskSave;
    const ExitCase cases[] = {
        {"auto: valid CPF shown formatted", moAutoDetect, blankOnly, "24681357928", true, "246.813.579-28",
         std::nullopt},
        {"auto: valid CNPJ shown formatted", moAutoDetect, blankOnly, "86420975000194", true,
         "86.420.975/0001-94", std::nullopt},
        {"auto: formatted CPF stays", moAutoDetect, all, "246.813.579-28", true, "246.813.579-28", std::nullopt},
        {"auto: other text emptied", moAutoDetect, blankOnly, "abc", true, "", std::nullopt},
        {"auto: wrong CPF is no usable number", moAutoDetect, blankOnly, "24681357929", true, "", std::nullopt},
        {"auto: empty", moAutoDetect, blankOnly, "", true, "", std::nullopt},
        {"auto: wrong CNPJ stays as typed, accepted", moAutoDetect, all, "86420975000195", false,
         "86420975000195", std::nullopt},
        {"auto: wrong CNPJ refused as CNPJ", moAutoDetect, blankOnly, "86420975000195", false, "86420975000195",
         Kind::Cnpj},
        {"auto without blanks: garbage refused as CPF", moAutoDetect, strict, "abc", false, "abc", Kind::Cpf},
        {"CPF: empty allowed", moCPF, blankOnly, "", true, "", std::nullopt},
        {"CPF: masked empty allowed", moCPF, all, "   .   .   -  ", true, "   .   .   -  ", std::nullopt},
        {"CPF: empty refused without the option", moCPF, strict, "", false, "", Kind::Cpf},
        {"CPF: valid keeps the typed text", moCPF, strict, "24681357928", true, "24681357928", std::nullopt},
        {"CPF: unfinished counts as blank", moCPF, blankOnly, "246.81", true, "246.81", std::nullopt},
        {"CPF: wrong check digit refused", moCPF, strict, "246.813.579-29", false, "246.813.579-29", Kind::Cpf},
        {"CNPJ, all options: invalid stored as typed with its mask",
         moCGC, all, "86.420.975/0001-95", false, "86.420.975/0001-95", std::nullopt},
        {"CNPJ: invalid refused as CNPJ", moCGC, blankOnly, "86.420.975/0001-95", false, "86.420.975/0001-95",
         Kind::Cnpj},
        {"CNPJ: short refused as CNPJ", moCGC, strict, "86.420", false, "86.420", Kind::Cnpj},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExitCheck got = checkOnExit(c.input, c.mode, c.options);
        EXPECT_EQ(got.valid, c.valid);
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(got.refusedAs, c.refusedAs);
    }
}

// What the eSocial and the printouts take from a stored number.
TEST(StoredDocument, NormalizedRootAndShownText) {
    const struct {
        QString stored;
        QString cnpj;   // normalizedDocument(.., Cnpj)
        QString cpf;    // normalizedDocument(.., Cpf)
        QString root;
        QString shown;  // documentText
    } cases[] = {
        {"86.420.975/0001-94", "86420975000194", "", "86420975", "86.420.975/0001-94"},
        {"86420975000194", "86420975000194", "", "86420975", "86420975000194"},  // layout kept
        {"12.ABC.345/01DE-35", "12ABC34501DE35", "", "12ABC345", "12.ABC.345/01DE-35"},
        {"12.abc.345/01de-35", "12ABC34501DE35", "", "12ABC345", "12.ABC.345/01DE-35"},
        {"12abc34501de35", "12ABC34501DE35", "", "12ABC345", "12ABC34501DE35"},
        {"12.abc.345/01de-34", "", "", "", "12.abc.345/01de-34"},  // invalid: left as it is
        {"246.813.579-28", "", "24681357928", "", "246.813.579-28"},
        {"isento", "", "", "", "isento"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(normalizedDocument(c.stored, Kind::Cnpj), c.cnpj);
        EXPECT_EQ(normalizedDocument(c.stored, Kind::Cpf), c.cpf);
        EXPECT_EQ(cnpjRoot(c.stored), c.root);
        EXPECT_EQ(documentText(c.stored), c.shown);
    }
}

// acceptTypedDocument edits the text in place. Letters are taken only while fewer than twelve
// letters and digits precede them; mask blanks and literals don't count. So in "12abc34501de3x"
// the x falls in the fourteenth place and the whole input is refused. A refused text is not
// compared afterwards.
TEST(TypedDocument, LettersInUpperCaseAndOnlyInTheFirstTwelvePlaces) {
    const struct {
        QString typed;
        bool accepted;
        QString after;
    } cases[] = {
        {"12.abc.345/01de-35", true, "12.ABC.345/01DE-35"},
        {"12abc34501de", true, "12ABC34501DE"},            // twelve places: letters still taken
        {"12abc34501de3", true, "12ABC34501DE3"},
        {"12abc34501de3x", false, ""},                      // a letter as a check digit
        {"12ABC34501DE-3_", true, "12ABC34501DE-3_"},      // mask blanks and literals pass
        {"24681357928", true, "24681357928"},
        {QStringLiteral("12ábc"), false, ""},               // other alphabets' letters
        {QStringLiteral("12٣"), false, ""},                 // and digits
        {"", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString text = c.typed;
        EXPECT_EQ(acceptTypedDocument(text), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(text, c.after);
        }
    }
}

}  // namespace
