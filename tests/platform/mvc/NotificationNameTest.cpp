/*
 * Checks names that carry the type of their notification's body, partly while compiling and partly
 * by sending through a hub. The concepts ask whether a call compiles at all, so the static_asserts
 * can pin down calls that must be refused. At run time a Receiver registered in SetUp keeps a copy
 * of each notification it is given, and the tests read the bodies back with and without a type,
 * looking at the log to tell a real mismatch from a harmless null.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/mvc/Facade.h"
#include "platform/mvc/NotificationName.h"
#include "tests/support/TestRuntime.h"

using platform::Facade;
using platform::Notification;
using platform::NotificationName;

namespace {

struct Label {
    std::string text;
};
struct Counter {
    int value = 0;
};

constexpr NotificationName<int> PAGE{"openPage"};
// The variant lists the kinds of body allowed under one name; a sender passes one of them, never
// the variant itself.
constexpr NotificationName<std::variant<std::shared_ptr<Label>, std::shared_ptr<Counter>>> EDIT{"EDIT"};
constexpr NotificationName<> CLOSE{"CLOSE"};

constexpr const char* kMismatch = "body is not of the expected type";

// Whether hub.sendNotification(name, body) compiles.
template <class Name, class Arg>
concept Sendable = requires(Facade& hub, const Name& name, Arg body) {
    hub.sendNotification(name, body);
};
// Whether a command, proxy or mediator can send it.
template <class Name, class Arg>
concept NotifierSendable = requires(const platform::Notifier& sender, const Name& name, Arg body) {
    sender.sendNotification(name, body);
};
// Whether note.bodyAs<K>(name) compiles.
template <class Name, class K>
concept Readable = requires(const Notification& note, const Name& name) {
    note.template bodyAs<K>(name);
};

// These rules are checked by the compiler: breaking one stops the build instead of failing a test.
static_assert(Sendable<decltype(PAGE), int> && NotifierSendable<decltype(PAGE), int>);
// C++ would turn 2.5 into 2 for a plain int parameter without complaint; a typed name has to
// refuse it.
static_assert(!Sendable<decltype(PAGE), double> && !NotifierSendable<decltype(PAGE), double>,
              "no conversion turns one body into another");
static_assert(!Sendable<decltype(PAGE), std::string>);
static_assert(!Sendable<decltype(PAGE), std::any>, "an untyped body goes under the name's text");
static_assert(!Sendable<decltype(CLOSE), int>);
static_assert(Sendable<decltype(EDIT), std::shared_ptr<Label>> &&
              Sendable<decltype(EDIT), std::shared_ptr<Counter>>);
// The kind is the shared pointer, so a bare Label does not match.
static_assert(!Sendable<decltype(EDIT), Label>);
static_assert(!Sendable<decltype(EDIT), decltype(EDIT)::BodyType>, "the hub carries a kind, not the variant");
// void stands for a reader that names no kind, which is enough when the name has a single one.
static_assert(Readable<decltype(PAGE), void> && !Readable<decltype(PAGE), double>);
static_assert(!Readable<decltype(EDIT), void>, "of two kinds, the reader names one");
static_assert(Readable<decltype(EDIT), std::shared_ptr<Counter>> && !Readable<decltype(EDIT), Counter>);
// A name without a body has nothing to read, so even the plain form must not compile.
static_assert(!Readable<decltype(CLOSE), void>);

// Remembers every notification of its names.
class Receiver : public platform::Mediator {
public:
    Receiver() : Mediator("receiver") {}
    // The vector holds strings, so each name converts to its text here, whatever its body type.
    std::vector<std::string> listNotificationInterests() const override { return {PAGE, EDIT, CLOSE}; }
    // Stored by value, so a test can read the notification after its delivery is over.
    void handleNotification(const Notification& note) override { seen.push_back(note); }
    std::vector<Notification> seen;
};

// Sends its page through its own link to the hub.
class PageCommand : public platform::SimpleCommand {
public:
    void execute(const Notification&) override { sendNotification(PAGE, 4); }
};

struct NotificationNameTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<Facade> hub = Facade::getInstance("typed-hub");
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    platform::Logger log{"test"};
    void SetUp() override { hub->registerMediator(receiver); }
    void TearDown() override { Facade::removeCore("typed-hub"); }
    // Needs at least one delivered notification, since back() on an empty vector is undefined.
    const Notification& last() const { return receiver->seen.back(); }
};

}  // namespace

TEST_F(NotificationNameTest, ATypedBodyArrivesAsSentUnderItsNameAndType) {
    hub->sendNotification(PAGE, 3, "latest");
    ASSERT_EQ(receiver->seen.size(), 1u);
    EXPECT_EQ(last().name(), "openPage");
    EXPECT_EQ(last().type(), "latest");
    ASSERT_NE(last().bodyAs(PAGE, log), nullptr);
    EXPECT_EQ(*last().bodyAs(PAGE, log), 3);
    // The hub carries the value itself, so untyped readers see it as before.
    EXPECT_EQ(*last().bodyAs<int>(), 3);

    // The same name sent through a command's own link must arrive alike; the page is 4 so that it
    // can't be confused with the 3 above.
    hub->registerCommand<PageCommand>("go");
    hub->sendNotification("go");
    EXPECT_EQ(*last().bodyAs(PAGE), 4);
    EXPECT_FALSE(t.log().contains(kMismatch));

    // The name is the text it stands for.
    EXPECT_TRUE(PAGE == std::string("openPage"));
    EXPECT_TRUE(std::string("openPage") == PAGE);
    // Differs in the one letter P: names are compared with regard to case.
    EXPECT_FALSE(PAGE == "openpage");
    EXPECT_EQ(std::string(PAGE), "openPage");
}

TEST_F(NotificationNameTest, ANotificationOfTwoKindsCarriesTheKindSent) {
    auto label = std::make_shared<Label>(Label{"title"});
    hub->sendNotification(EDIT, label);
    ASSERT_NE(last().bodyAs<std::shared_ptr<Label>>(EDIT, log), nullptr);
    EXPECT_EQ(*last().bodyAs<std::shared_ptr<Label>>(EDIT, log), label);
    // Null here means "the other kind", so a reader may try the kinds one after another.
    EXPECT_EQ(last().bodyAs<std::shared_ptr<Counter>>(EDIT, log), nullptr);
    // Works because the body is stored as the shared pointer itself; a stored variant would not be
    // found under this type.
    EXPECT_EQ(*last().bodyAs<std::shared_ptr<Label>>(), label);

    hub->sendNotification(EDIT, std::make_shared<Counter>(Counter{7}));
    EXPECT_EQ(last().bodyAs<std::shared_ptr<Label>>(EDIT, log), nullptr);
    EXPECT_EQ((*last().bodyAs<std::shared_ptr<Counter>>(EDIT, log))->value, 7);
    // Asking for the other kind is no mismatch.
    EXPECT_FALSE(t.log().contains(kMismatch));
}

TEST_F(NotificationNameTest, AnyNotificationMayGoWithoutABody) {
    hub->sendNotification(CLOSE);
    // The empty braces stand for no body and make room for the type argument.
    hub->sendNotification(CLOSE, {}, "kind");
    // Even a name with an int body may come without one, so readers have to check the pointer
    // before using it.
    hub->sendNotification(PAGE);
    hub->sendNotification(EDIT, {}, "none");
    ASSERT_EQ(receiver->seen.size(), 4u);
    for (const auto& note : receiver->seen)
        EXPECT_FALSE(note.hasBody()) << note.name();
    EXPECT_EQ(receiver->seen[1].type(), "kind");
    EXPECT_EQ(receiver->seen[2].bodyAs(PAGE, log), nullptr);
    EXPECT_EQ(receiver->seen[3].bodyAs<std::shared_ptr<Label>>(EDIT, log), nullptr);
    EXPECT_FALSE(t.log().contains(kMismatch));
}

TEST_F(NotificationNameTest, ABodyOfNoKindFromUntypedCodeIsLoggedAndIgnored) {
    // Turning the name into a string picks the untyped call, which takes any body: here the text
    // "2" where an int is due.
    hub->sendNotification(std::string(PAGE), std::string("2"));
    // Without a logger the mismatch gives a silent null. This read must come before the one with a
    // logger, or the log would already hold the message.
    EXPECT_EQ(last().bodyAs(PAGE), nullptr);
    EXPECT_FALSE(t.log().contains(kMismatch));
    EXPECT_EQ(last().bodyAs(PAGE, log), nullptr);
    EXPECT_TRUE(t.log().contains("notification openPage: " + std::string(kMismatch) + ", ignored",
                                 platform::Level::Warn));

    // An int is neither of the two kinds, so this time asking for a Counter does warn.
    hub->sendNotification(std::string(EDIT), 5);
    EXPECT_EQ(last().bodyAs<std::shared_ptr<Counter>>(EDIT, log), nullptr);
    // The log still holds the openPage warning, so the text looked for includes the name EDIT.
    EXPECT_TRUE(t.log().contains("notification EDIT: " + std::string(kMismatch), platform::Level::Warn));
}
