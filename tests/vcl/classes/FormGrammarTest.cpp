// The syntax pass over every kind of text form designers write: each case
// is a small text with one feature, parsed, checked for what it means,
// formatted and parsed again to the same tree.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "vcl/classes/FormText.h"

namespace {

using namespace vcl;

// Uses at(), so a property the parser lost throws std::out_of_range instead of reading past the
// end.
const TFormValue& Value(const TFormObject& o, std::size_t i = 0) { return o.Properties.at(i).Value; }

// check sees the tree from the first parse. The round trip is tested separately for each case, so
// check has to look at meaning alone.
struct GrammarCase {
    const char* feature;
    std::string text;
    std::function<void(const TFormObject&)> check;
};

// Some expected strings need working out. #55357#56832 is the surrogate pair D83D DE00: 3D * 400 +
// 200 + 10000 in hexadecimal is 1F600, which in UTF-8 is F0 9F 98 80. Code #160 is the no-break
// space, C2 A0 in UTF-8. The bytes \xFC and \xDF do not form valid UTF-8, so that whole text is
// read as Windows-1252 and arrives in the tree converted to UTF-8.
const GrammarCase kCases[] = {
    {"a collection with items and their values",
     "object Grid1: TGrid\n  Columns = <\n    item\n      Width = 40\n      Title.Caption = 'Name'\n    end\n"
     "    item\n    end>\n  Tag = 1\nend\n",
     [](const TFormObject& o) {
         // A failed ASSERT leaves just this lambda. It guards the indexing below, and the round
         // trip of the case still runs.
         ASSERT_EQ(Value(o).Kind, TFormValue::vkCollection);
         ASSERT_EQ(Value(o).CollectionItems.size(), 2u);
         // A dotted name stays one property with the dot in it; it does not become a nested
         // object.
         EXPECT_EQ(Value(o).CollectionItems[0].Properties.at(1).Name, "Title.Caption");
         EXPECT_EQ(Value(o).CollectionItems[0].Properties.at(1).Value.Str, "Name");
         EXPECT_TRUE(Value(o).CollectionItems[1].Properties.empty());
         // Tag stands after the closing "end>", so finding it here shows that the collection ended
         // where it should.
         EXPECT_EQ(o.Properties.at(1).Name, "Tag");
     }},
    {"an empty collection", "object Grid1: TGrid\n  Columns = <>\nend\n",
     [](const TFormObject& o) {
         EXPECT_EQ(Value(o).Kind, TFormValue::vkCollection);
         EXPECT_TRUE(Value(o).CollectionItems.empty());
     }},
    {"a collection inside a collection item",
     "object A: TX\n  Bands = <\n    item\n      Columns = <\n        item\n          Width = 1\n        end>\n"
     "    end>\nend\n",
     [](const TFormObject& o) {
         // The inner "end>" closes the inner item and the inner collection; the outer item needs
         // an "end" of its own.
         EXPECT_EQ(Value(o).CollectionItems.at(0).Properties.at(0).Value.CollectionItems.size(), 1u);
     }},
    {"character codes beyond 255 make UTF-8", "object A: TX\n  Caption = #1055#1088#1080'вет'\nend\n",
     [](const TFormObject& o) { EXPECT_EQ(Value(o).Str, "Привет"); }},
    {"hexadecimal character codes", "object A: TX\n  Caption = #$41#$3B1\nend\n",
     [](const TFormObject& o) { EXPECT_EQ(Value(o).Str, "Aα"); }},
    {"a surrogate pair of codes is one character", "object A: TX\n  Caption = #55357#56832\nend\n",
     [](const TFormObject& o) { EXPECT_EQ(Value(o).Str, "\xF0\x9F\x98\x80"); }},
    {"codes 128 to 159 are Windows-1252 characters", "object A: TX\n  Caption = #128#150#160\nend\n",
     [](const TFormObject& o) { EXPECT_EQ(Value(o).Str, "€–\xC2\xA0"); }},
    {"quoted UTF-8 stays as it is", "object A: TX\n  Caption = 'Привет, мир'\nend\n",
     [](const TFormObject& o) { EXPECT_EQ(Value(o).Str, "Привет, мир"); }},
    {"a text that is not UTF-8 is Windows-1252", "object A: TX\n  Caption = 'Gr\xFC\xDF \x80'\nend\n",
     [](const TFormObject& o) { EXPECT_EQ(Value(o).Str, "Grüß €"); }},
    {"a byte-order mark before UTF-8", "\xEF\xBB\xBFobject A: TX\n  Caption = 'é'\nend\n",
     [](const TFormObject& o) { EXPECT_EQ(Value(o).Str, "é"); }},
    {"identifiers with non-ASCII letters",
     "object Сhange_Кнопка1: TКнопка\n  Подпись = Значение.Да\nend\n",
     [](const TFormObject& o) {
         EXPECT_EQ(o.Name, "Сhange_Кнопка1");
         EXPECT_EQ(o.ClassName, "TКнопка");
         EXPECT_EQ(o.Properties.at(0).Name, "Подпись");
         // A dotted identifier used as a value is kept whole in Str.
         EXPECT_EQ(Value(o).Str, "Значение.Да");
     }},
    {"floating-point values in every spelling",
     "object A: TX\n  A = 0.5\n  B = 100.000000000000000000\n  C = 1E5\n  D = 1.5E-5\n  E = -2.25\n"
     "  F = 3e+2\n  G = 12345678901234567890123.5\n  H = 1E-400\nend\n",
     [](const TFormObject& o) {
         // Property G has more digits than a double can hold, so it must be rounded to the same
         // double as the literal here. H is too small for a double and becomes 0, whereas a value
         // too large, such as 1E400, is an error in kBadTexts.
         const double expected[] = {0.5, 100, 1e5, 1.5e-5, -2.25, 300, 12345678901234567890123.5, 0};
         for (std::size_t i = 0; i < std::size(expected); ++i) {
             // B and C have whole values, yet a decimal point or an exponent makes them floats and
             // not integers.
             EXPECT_EQ(Value(o, i).Kind, TFormValue::vkFloat) << i;
             EXPECT_EQ(Value(o, i).Real, expected[i]) << i;
         }
     }},
    {"a floating-point value with its type letter", "object A: TX\n  Price = 12.5c\n  Size = 2s\nend\n",
     [](const TFormObject& o) {
         // The letter is stored apart from the number, so it can be written back without changing
         // Real.
         EXPECT_EQ(Value(o).FloatType, 'c');
         EXPECT_EQ(Value(o).Real, 12.5);
         // The letter is accepted after a number without a decimal point too.
         EXPECT_EQ(Value(o, 1).FloatType, 's');
     }},
    {"an inherited form with inherited and new objects",
     "inherited Form2: TForm2\n  Caption = 'Two'\n  inherited Panel1: TPanel\n    object Button1: TButton\n"
     "    end\n  end\nend\n",
     [](const TFormObject& o) {
         EXPECT_EQ(o.Kind, okInherited);
         EXPECT_EQ(o.Children.at(0).Kind, okInherited);
         // Each object keeps its own kind: a new button may sit inside an inherited panel.
         EXPECT_EQ(o.Children.at(0).Children.at(0).Kind, okObject);
     }},
    {"an embedded frame", "object Form1: TForm1\n  inline Frame11: TFrame1\n    Left = 8\n"
     "    inherited Label1: TLabel\n    end\n  end\nend\n",
     [](const TFormObject& o) {
         EXPECT_EQ(o.Children.at(0).Kind, okInline);
         EXPECT_EQ(o.Children.at(0).Name, "Frame11");
     }},
    {"object indices", "inherited Form2: TForm2\n  object Panel4: TPanel [0]\n  end\n"
     "  inline Frame1: TFrame1 [12]\n  end\n  inherited Label1: TLabel [3]\n  end\nend\n",
     [](const TFormObject& o) {
         // -1 means that no index was written. 0 could not serve for that, since [0] is a real
         // index, as the next line shows.
         EXPECT_EQ(o.Index, -1);
         EXPECT_EQ(o.Children.at(0).Index, 0);
         EXPECT_EQ(o.Children.at(1).Index, 12);
         EXPECT_EQ(o.Children.at(2).Index, 3);
     }},
    {"sets, empty and full", "object A: TX\n  S = []\n  T = [fsBold, fsItalic]\nend\n",
     [](const TFormObject& o) {
         EXPECT_TRUE(Value(o).Names.empty());
         EXPECT_EQ(Value(o, 1).Names, (std::vector<std::string>{"fsBold", "fsItalic"}));
     }},
    {"lists of every value kind",
     "object A: TX\n  L = (\n    1\n    'two'\n    three\n    4.5\n    [x]\n    {0A}\n    (\n      6)\n    <\n"
     "      item\n      end>)\nend\n",
     [](const TFormObject& o) {
         // Eight counts the nested list and the nested collection as one value each. In "6)" the
         // bracket ends just the inner list, and the one after "end>" ends the outer list.
         ASSERT_EQ(Value(o).Items.size(), 8u);
         EXPECT_EQ(Value(o).Items[3].Kind, TFormValue::vkFloat);
         EXPECT_EQ(Value(o).Items[7].Kind, TFormValue::vkCollection);
     }},
    {"binary data over lines", "object A: TX\n  Data = {\n    0A0B\n    0c0d}\nend\n",
     [](const TFormObject& o) { EXPECT_EQ(Value(o).Bytes, (TBytes{10, 11, 12, 13})); }},
    {"strings joined with + over lines", "object A: TX\n  Hint = 'one ' +\n    'two'#13#10 +\n    'три'\nend\n",
     [](const TFormObject& o) { EXPECT_EQ(Value(o).Str, "one two\r\nтри"); }},
    {"CR LF line breaks", "object A: TX\r\n  Left = $1F\r\n  Top = -7\r\nend\r\n",
     [](const TFormObject& o) {
         // The $ marks hexadecimal: $1F is 1 * 16 + 15 = 31.
         EXPECT_EQ(Value(o).Int, 31);
         EXPECT_EQ(Value(o, 1).Int, -7);
     }},
    {"an unnamed object", "object TX\n  object TY\n  end\nend\n",
     [](const TFormObject& o) {
         // Without a colon the single word is the class, so the name stays empty.
         EXPECT_EQ(o.Name, "");
         EXPECT_EQ(o.Children.at(0).ClassName, "TY");
     }},
};

TEST(FormGrammarTest, every_kind_of_stored_form_parses_means_what_it_says_and_round_trips) {
    for (const GrammarCase& c : kCases) {
        SCOPED_TRACE(c.feature);
        const TFormObject first = ParseFormText(c.text);
        c.check(first);
        // The written text is not compared with c.text, because the spelling may change:
        // 100.000000000000000000 comes back as 100.0, for instance. What must survive is the tree.
        const std::string written = FormatFormText(first);
        const TFormObject second = ParseFormText(written);
        EXPECT_TRUE(SameFormTree(first, second)) << written;
        // Formatting has to settle after one pass. Otherwise a form would change each time it is
        // loaded and saved, even with no edit.
        EXPECT_EQ(FormatFormText(second), written);
    }
}

// The corpus: one small stored form per feature, written for the tests.
TEST(FormGrammarTest, every_form_of_the_corpus_parses_and_round_trips) {
    // The names are listed by hand and the folder is not searched, so a new form has to be added
    // here to be tested.
    const char* const files[] = {
        "byte-order-mark.form", "character-codes.form", "collection.form", "floats.form", "inherited.form",
        "inline-frame.form", "non-ascii-identifiers.form", "object-indices.form", "sets-lists-binary.form",
        "utf8.form", "windows-1252.form"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        // Opened as binary so that line breaks and non-UTF-8 bytes reach the parser as they are
        // stored.
        std::ifstream in(std::string(GADGET_SOURCE_DIR) + "/tests/vcl/classes/forms/" + name, std::ios::binary);
        // Unlike a failed EXPECT, a missing file ends the whole test, so the names after it are
        // not tried.
        ASSERT_TRUE(in) << "missing";
        std::ostringstream text;
        text << in.rdbuf();
        const TFormObject first = ParseFormText(text.str());
        const std::string written = FormatFormText(first);
        EXPECT_TRUE(SameFormTree(first, ParseFormText(written))) << written;
        EXPECT_EQ(FormatFormText(ParseFormText(written)), written);
    }
}

TEST(FormGrammarTest, trees_differing_in_any_value_or_object_are_not_the_same) {
    const TFormObject base = ParseFormText("object A: TX\n  P = <\n    item\n      W = 1.5\n    end>\n"
                                           "  object B: TY [1]\n  end\nend\n");
    // Shows that the comparison can succeed. Without this, a SameFormTree that always returned
    // false would pass the loop below.
    EXPECT_TRUE(SameFormTree(base, ParseFormText(FormatFormText(base))));
    // Each text differs from base in one place. In order: the value, the type letter, the property
    // name, the item removed, the object index, the object's kind, and the child object removed.
    const char* const changed[] = {
        "object A: TX\n  P = <\n    item\n      W = 2.5\n    end>\n  object B: TY [1]\n  end\nend\n",
        "object A: TX\n  P = <\n    item\n      W = 1.5s\n    end>\n  object B: TY [1]\n  end\nend\n",
        "object A: TX\n  P = <\n    item\n      V = 1.5\n    end>\n  object B: TY [1]\n  end\nend\n",
        "object A: TX\n  P = <>\n  object B: TY [1]\n  end\nend\n",
        "object A: TX\n  P = <\n    item\n      W = 1.5\n    end>\n  object B: TY [2]\n  end\nend\n",
        "object A: TX\n  P = <\n    item\n      W = 1.5\n    end>\n  inline B: TY [1]\n  end\nend\n",
        "object A: TX\n  P = <\n    item\n      W = 1.5\n    end>\nend\n",
    };
    for (const char* text : changed) EXPECT_FALSE(SameFormTree(base, ParseFormText(text))) << text;
}

TEST(FormGrammarTest, formatting_writes_non_ascii_text_as_quoted_utf8_never_as_byte_codes) {
    TFormObject root;
    root.Name = "A";
    root.ClassName = "TX";
    root.Properties.push_back({"Caption", TFormValue::String("Привет\r\n€'x")});
    // A byte that belongs to no UTF-8 character is the Windows-1252 one.
    root.Properties.push_back({"Hint", TFormValue::String("a\xC3")});
    // 35 spaces, 70 letters and 3 Cyrillic letters make 108 characters but 111 bytes, since each ж
    // takes two.
    root.Properties.push_back({"Long", TFormValue::String(std::string(35, ' ') + std::string(70, 'x') + "жжж")});
    const std::string text = FormatFormText(root);
    // The line break cannot stand inside quotes, so the string is closed, written as #13#10 and
    // opened again. The apostrophe stays inside and is doubled.
    EXPECT_NE(text.find("Caption = 'Привет'#13#10'€''x'\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Hint = 'aÃ'\n"), std::string::npos) << text;
    const TFormObject back = ParseFormText(text);
    EXPECT_EQ(back.Properties[0].Value.Str, "Привет\r\n€'x");
    // Hint is not compared here: its lone byte was written as the character Ã, which takes two
    // bytes in UTF-8, so the original string does not come back.
    EXPECT_EQ(back.Properties[2].Value.Str, root.Properties[2].Value.Str);
}

TEST(FormGrammarTest, long_strings_are_cut_between_characters) {
    TFormObject root;
    root.ClassName = "TX";
    const std::string cyrillic = [] {
        std::string s;
        // Each letter takes two bytes, so the string is 200 bytes long and half of its byte
        // positions fall inside a character.
        for (int i = 0; i < 100; ++i) s += "ж";
        return s;
    }();
    root.Properties.push_back({"Caption", TFormValue::String(cyrillic)});
    const std::string text = FormatFormText(root);
    // Makes sure that the string really was cut; in one piece it would prove nothing about where
    // cuts fall.
    EXPECT_NE(text.find("' +\n"), std::string::npos) << text;
    // A cut inside a letter would leave its two bytes in separate quoted pieces. The text would no
    // longer be valid UTF-8, would be read as Windows-1252, and would give other characters.
    EXPECT_EQ(ParseFormText(text).Properties[0].Value.Str, cyrillic);
}

TEST(FormGrammarTest, floats_are_written_shortest_and_always_as_floats) {
    // 100 needs its ".0", because a plain 100 would be read back as an integer. 1E5 has no decimal
    // point and needs none, since the exponent already marks a float.
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.5"}, {100, "100.0"}, {1e5, "1E5"}, {1.5e-5, "1.5E-5"}, {-2.25, "-2.25"}, {1e300, "1E300"},
        {0.1, "0.1"}};
    for (const auto& [value, spelled] : cases) {
        TFormObject root;
        root.ClassName = "TX";
        root.Properties.push_back({"F", TFormValue::Float(value)});
        const std::string text = FormatFormText(root);
        EXPECT_EQ(text, std::string("object TX\n  F = ") + spelled + "\nend\n");
        const TFormValue back = ParseFormText(text).Properties.at(0).Value;
        EXPECT_EQ(back.Kind, TFormValue::vkFloat);
        // Compared exactly, not within a tolerance: the shortest spelling must still have enough
        // digits to give the same double.
        EXPECT_EQ(back.Real, value);
    }
    TFormObject bad;
    bad.ClassName = "TX";
    // The text format has no spelling for infinity, so the formatter throws instead of writing
    // something that could not be read back.
    bad.Properties.push_back({"F", TFormValue::Float(std::numeric_limits<double>::infinity())});
    EXPECT_THROW(FormatFormText(bad), EInvalidOperation);
}

// message is the whole expected text, including the line and column, both counted from 1.
struct BadText {
    std::string text;
    const char* message;
};

// A value after "  C = " starts at column 7, because six characters come before it. #55357 is six
// characters long, so a second code right after it is reported at column 13. In the byte-order
// mark case the quote is at 7, a at 8, b at 9 and the bad byte at 10. That byte is an error just
// because the mark promises UTF-8; without the mark the text would be read as Windows-1252. A
// missing closing part may be noticed only at the end of the text, but the unterminated collection
// is reported at its opening "<".
const BadText kBadTexts[] = {
    {"object A: TX\n  C = #1114112\nend", "line 2, column 7: character code out of range (0..1114111)"},
    {"object A: TX\n  C = #$110000\nend", "line 2, column 7: character code out of range (0..1114111)"},
    {"object A: TX\n  C = #55357'a'\nend", "line 2, column 7: character code 55357 is half of a surrogate pair"},
    {"object A: TX\n  C = #56832\nend", "line 2, column 7: character code 56832 is half of a surrogate pair"},
    {"object A: TX\n  C = #55357#65\nend",
     "line 2, column 13: character code 65 does not complete the surrogate pair before it"},
    {"\xEF\xBB\xBFobject A: TX\n  C = 'ab\xFF'\nend",
     "line 2, column 10: byte #255 is not UTF-8, which the byte-order mark says the text is"},
    {"object A: TX\n  F = 1E400\nend", "line 2, column 7: floating-point value out of range"},
    {"object A: TX\n  F = 5abc\nend", "line 2, column 8: unexpected character 'a' after a number"},
    {"object A: TX\n  F = 1.5x\nend", "line 2, column 10: unexpected character 'x' after a number"},
    {"object A: TX [\nend", "line 2, column 1: expected an object index but found 'end'"},
    {"object A: TX [-1]\nend", "line 1, column 15: object index -1 out of range"},
    {"object A: TX [1\nend", "line 2, column 1: expected ']' but found 'end'"},
    {"object A: TX\n  C = < 5 >\nend", "line 2, column 9: expected 'item' or '>' but found the integer 5"},
    {"object A: TX\n  C = <\n    item\n      W = 1\n", "line 5, column 1: missing 'end' of the collection item begun at line 3"},
    {"object A: TX\n  C = <\n    item\n    end\n", "line 2, column 7: unterminated collection"},
    {"object A: TX\n  C = <\n    item\n      5\n    end>\nend",
     "line 4, column 7: expected a property name or 'end' but found the integer 5"},
    // Columns count characters, not bytes.
    {"object Жук: TX\n  Ж = @\nend", "line 2, column 7: unexpected character '@'"},
    {"end", "line 1, column 1: expected 'object', 'inherited' or 'inline' but found 'end'"},
};

TEST(FormGrammarTest, malformed_texts_name_the_place_and_the_fault) {
    for (const BadText& bad : kBadTexts) {
        SCOPED_TRACE(bad.text);
        try {
            ParseFormText(bad.text);
            // Reached when the parser accepts a bad text, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            // Compares the full message, so changing the wording of an error or the way columns
            // are counted means changing the table too.
            EXPECT_EQ(e.Message(), bad.message);
        }
    }
}

TEST(FormGrammarTest, nesting_of_collections_is_bounded) {
    std::string text = "object A: TX\n  C = ";
    for (int i = 0; i < 40; ++i) text += "<item C = ";
    text += "1";
    EXPECT_THROW(ParseFormText(text), EReadError);
}

}  // namespace
