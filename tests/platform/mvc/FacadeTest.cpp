/*
 * Checks how a Facade hub routes notifications to commands and mediators, and how proxies and
 * notification bodies hold their data. The recording classes write what they receive into one
 * shared trace, so a test can compare the order across commands and mediators with a literal list.
 * That trace and the instance counter outlive a test, so the fixture resets both in SetUp and
 * removes its named hub in TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Create.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/MacroCommand.h"
#include "tests/support/TestRuntime.h"

using platform::Facade;
using platform::Notification;

namespace {

std::vector<std::string> trace;

class RecordingCommand : public platform::SimpleCommand {
public:
    // execute() prints the count as it stands when it runs, not a number kept by the object, so
    // the trace also shows whether another object was built in between.
    RecordingCommand() { ++instances; }
    void execute(const Notification& note) override {
        trace.push_back("command:" + note.name() + "#" + std::to_string(instances));
        // Sent from inside execute(), so "inner" is delivered while "outer" is still under way.
        if (note.name() == "outer") sendNotification("inner");
    }
    static inline int instances = 0;
};

class RecordingMediator : public platform::Mediator {
public:
    RecordingMediator(std::string name, std::vector<std::string> interests)
        : Mediator(std::move(name)), interests_(std::move(interests)) {}
    std::vector<std::string> listNotificationInterests() const override { return interests_; }
    void handleNotification(const Notification& note) override {
        trace.push_back(getMediatorName() + ":" + note.name());
        // An empty std::function throws when called, hence the test; most mediators here leave
        // onNote unset.
        if (onNote) onNote(note);
    }
    std::function<void(const Notification&)> onNote;

private:
    std::vector<std::string> interests_;
};

class DataProxy : public platform::Proxy {
public:
    // A virtual call made while the base is being constructed would not reach the override below,
    // so setDataCalls counts just the calls made on the finished object.
    explicit DataProxy(std::any data) : Proxy("data", std::move(data)) {}
    void setData(std::any data) override {
        ++setDataCalls;
        Proxy::setData(std::move(data));
    }
    int setDataCalls = 0;
};

struct FacadeTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<Facade> hub = Facade::getInstance("test-hub");
    void SetUp() override {
        trace.clear();
        RecordingCommand::instances = 0;
    }
    // The hub is found by name, and the tests share one name; left in place, its commands and
    // mediators would meet the next test.
    void TearDown() override { Facade::removeCore("test-hub"); }
};

}  // namespace

TEST_F(FacadeTest, TheCommandRunsFirstThenMediatorsInRegistrationOrderAndNestedNotesFinishFirst) {
    hub->registerCommand<RecordingCommand>("outer");
    hub->registerMediator(
        std::make_shared<RecordingMediator>("m1", std::vector<std::string>{"outer", "inner"}));
    hub->registerMediator(std::make_shared<RecordingMediator>("m2", std::vector<std::string>{"outer"}));
    hub->sendNotification("outer");
    // The command sends "inner" before it returns, so m1 sees "inner" first and "outer"
    // afterwards; m2 did not ask for "inner".
    EXPECT_EQ(trace, (std::vector<std::string>{"command:outer#1", "m1:inner", "m1:outer", "m2:outer"}));

    hub->sendNotification("outer");  // a fresh command object every time
    // The first sending left four entries, 0 to 3, so entry 4 is the command of the second.
    EXPECT_EQ(trace.at(4), "command:outer#2");
    trace.clear();
    hub->sendNotification("OUTER");  // names are compared letter for letter
    EXPECT_TRUE(trace.empty());
}

TEST_F(FacadeTest, DeliveryUsesTheReceiversOfItsStart) {
    auto m1 = std::make_shared<RecordingMediator>("m1", std::vector<std::string>{"x"});
    // Registers a mediator in the middle of a delivery: "late" misses the notification that
    // brought it in and gets the next one.
    m1->onNote = [&](const Notification&) {
        hub->registerMediator(std::make_shared<RecordingMediator>("late", std::vector<std::string>{"x"}));
    };
    hub->registerMediator(m1);
    hub->sendNotification("x");
    EXPECT_EQ(trace, (std::vector<std::string>{"m1:x"}));
    hub->registerMediator(
        std::make_shared<RecordingMediator>("m1", std::vector<std::string>{"x"}));  // ignored
    hub->sendNotification("x");
    // The second m1:x comes from the first m1, still registered. Its handler offers "late" again
    // on that delivery, which changes nothing, as the name list shows.
    EXPECT_EQ(trace, (std::vector<std::string>{"m1:x", "m1:x", "late:x"}));
    EXPECT_EQ(hub->mediatorNames(), (std::vector<std::string>{"m1", "late"}));
}

TEST_F(FacadeTest, AMacroCommandRunsFreshSubCommandsInOrderWithTheSameNotification) {
    class Macro : public platform::MacroCommand {
    protected:
        void initializeMacroCommand() override {
            addSubCommand<RecordingCommand>();
            addSubCommand<RecordingCommand>();
        }
    };
    hub->registerCommand<Macro>("go");
    hub->sendNotification("go", 42, "kind");
    // #1 then #2 proves that the second sub-command is built after the first has run; building
    // both up front would print #2 twice.
    EXPECT_EQ(trace, (std::vector<std::string>{"command:go#1", "command:go#2"}));
}

TEST_F(FacadeTest, ProxiesGetTheirDataThroughTheSetterAndBodiesAreTyped) {
    auto proxy = platform::create<DataProxy>(std::string("initial"));
    // The one call comes from create(), after construction.
    EXPECT_EQ(proxy->setDataCalls, 1);
    hub->registerProxy(proxy);
    EXPECT_EQ(hub->retrieveProxy<DataProxy>("data"), proxy);
    EXPECT_EQ(hub->retrieveProxy("none"), nullptr);

    Notification note("n", 7, "t");
    EXPECT_EQ(*note.bodyAs<int>(), 7);
    // A body of the wrong type gives null and, as a logger is passed, a log entry; a missing body
    // gives null as well.
    EXPECT_EQ(note.bodyAs<std::string>(platform::Logger("test")), nullptr);
    EXPECT_TRUE(t.log().contains("body is not of the expected type"));
    EXPECT_EQ(Notification("n").bodyAs<int>(), nullptr);
}
