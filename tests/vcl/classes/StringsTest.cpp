/*
 * Exercises TStringList through edits, text splitting and change events, each test starting from
 * an empty list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "vcl/classes/StringList.h"

namespace {

using namespace vcl;

struct TChangeCounter : TObject {
    int changing = 0, changed = 0;
    void Changing(TObject*) { ++changing; }
    void Changed(TObject*) { ++changed; }
};

TEST(StringListTest, edits_keep_order_and_report_bad_indexes) {
    TStringList list;
    list.Add("b");
    // The list goes from b to a b, then a b c, then a b C, and deleting index 1 leaves a C.
    list.Insert(0, "a");
    list.Add("c");
    list.Put(2, "C");
    list.Delete(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), "a");
    EXPECT_EQ(list.Strings(1), "C");
    // IndexOf ignores case: c finds the stored C.
    EXPECT_EQ(list.IndexOf("c"), 1);
    EXPECT_EQ(list.IndexOf("x"), -1);
    try {
        list.Get(2);
        ADD_FAILURE();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "list index 2 out of bounds (0..1)");
    }
    EXPECT_THROW(list.Insert(3, "x"), EInvalidOperation);
    EXPECT_THROW(list.Delete(-1), EInvalidOperation);
}

TEST(StringListTest, text_splits_at_every_kind_of_line_break) {
    TStringList list;
    list.SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Text(), "one\ntwo\nthree\nfour\n");
    // The empty line in the middle counts, but the final break doesn't start another line, so
    // there are 3 lines and not 4.
    list.SetText("a\n\nb\n");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(1), "");
}

TEST(StringListTest, an_update_block_reports_one_change) {
    TStringList list;
    TChangeCounter counter;
    list.SetOnChanging(TNotifyEvent(&counter, &TChangeCounter::Changing));
    list.SetOnChange(TNotifyEvent(&counter, &TChangeCounter::Changed));
    list.Add("x");
    EXPECT_EQ(counter.changed, 1);
    TStringList source;
    source.SetText("1\n2\n3");
    list.Assign(&source);
    // Add reported once and Assign once more, although it replaced the whole content with three
    // lines.
    EXPECT_EQ(counter.changing, 2);
    EXPECT_EQ(counter.changed, 2);
    EXPECT_TRUE(list.Equals(source));
    list.Clear();
    list.Clear();  // already empty: no change
    EXPECT_EQ(counter.changed, 3);
}

}  // namespace
