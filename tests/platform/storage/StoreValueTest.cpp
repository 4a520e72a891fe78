#include <gtest/gtest.h>

#include <cmath>

#include "platform/storage/StoreValue.h"
#include "tests/support/StoreValuePrinter.h"

using platform::StoreValue;
using Kind = StoreValue::Kind;

TEST(StoreValue, ConstructsTheKindItsArgumentSuggests) {
    EXPECT_EQ(StoreValue().kind(), Kind::Absent);
    EXPECT_EQ(StoreValue(nullptr).kind(), Kind::Null);
    EXPECT_EQ(StoreValue(false).kind(), Kind::Flag);
    EXPECT_EQ(StoreValue(7).kind(), Kind::Number);
    EXPECT_EQ(StoreValue(7u).number(), 7);
    EXPECT_EQ(StoreValue("x").kind(), Kind::Text);  // not a flag from the pointer
    EXPECT_EQ(StoreValue(std::string("\xc3\xa9")).text(), u"\u00e9");
    EXPECT_EQ(StoreValue(StoreValue::List{1, "a"}).list()->size(), 2u);
    EXPECT_EQ(StoreValue(StoreValue::Record{{"k", true}}).get("k"), StoreValue(true));
}

TEST(StoreValue, TypedReadsGiveTheFallbackForOtherKinds) {
    const StoreValue text(u"\xd800q");
    EXPECT_EQ(text.utf8(), "\xef\xbf\xbdq");
    EXPECT_EQ(text.number(-1), -1);
    EXPECT_TRUE(text.flag(true));
    EXPECT_EQ(text.list(), nullptr);
    EXPECT_TRUE(text.get("k").isAbsent());
    EXPECT_EQ(StoreValue(0).text(u"none"), u"none");
    EXPECT_EQ(StoreValue(nullptr).utf8("none"), "none");
    EXPECT_FALSE(StoreValue().flag());
}

TEST(StoreValue, EqualsOnlyTheSameValue) {
    EXPECT_EQ(StoreValue(std::nan("")), StoreValue(std::nan("")));
    EXPECT_NE(StoreValue(0.0), StoreValue(-0.0));
    EXPECT_NE(StoreValue(), StoreValue(nullptr));
    EXPECT_NE(StoreValue(1), StoreValue(true));
    EXPECT_NE(StoreValue(1), StoreValue("1"));
    EXPECT_EQ(StoreValue(StoreValue::List{std::nan(""), "a"}),
              StoreValue(StoreValue::List{std::nan(""), "a"}));
    EXPECT_NE(StoreValue(StoreValue::Record{{"a", StoreValue()}}), StoreValue(StoreValue::Record{}));
}

TEST(StoreValue, HeldListChangesInPlace) {
    StoreValue value(StoreValue::List{});
    StoreValue::List* list = value.list();
    list->push_back(StoreValue::Record{{"id", 12}});
    (*list)[0].record()->emplace("spotId", "s1");
    EXPECT_EQ(value, StoreValue(StoreValue::List{StoreValue::Record{{"id", 12}, {"spotId", "s1"}}}));
}
