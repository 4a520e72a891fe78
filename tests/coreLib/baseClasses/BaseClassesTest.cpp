/*
 * Checks how views, mediators and proxies work together: a request event dispatched on a view
 * climbs to the nearest mediator, which sends it as a notification. The fixture's monitor on the
 * Facade writes each notification into a list, and the tests compare that list with what they
 * dispatched. Further tests cover the first data a proxy receives and the copying of events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "coreLib/baseClasses/BaseProxy.h"
#include "coreLib/baseClasses/View.h"
#include "coreLib/events/ObjectEvent.h"
#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "platform/core/Create.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/NotificationName.h"
#include "tests/support/TestRuntime.h"

#include <nlohmann/json.hpp>

using corelib::ViewToMediatorNotificationEvent;

namespace {

// One notification as the monitor saw it; a body of -1 stands for none, or for one that is no int.
struct Sent {
    std::string name, type;
    int body;
};

// A catalogue entry whose notifications carry an int.
constexpr platform::NotificationName<int> PAGE{"PAGE"};
static_assert(std::is_constructible_v<ViewToMediatorNotificationEvent, decltype(PAGE), int>);
// A double would convert to int silently in plain C++, so this also checks that the event's
// constructor rules out such conversions.
static_assert(!std::is_constructible_v<ViewToMediatorNotificationEvent, decltype(PAGE), double> &&
                  !std::is_constructible_v<ViewToMediatorNotificationEvent, decltype(PAGE), std::string>,
              "a request under a catalogue entry takes only a body of its kinds");

// Adds nothing to BaseMediator, so the tests see the behaviour of the base class alone.
class Screen : public corelib::BaseMediator {
public:
    using BaseMediator::BaseMediator;
};

// Overrides the setter to keep each value it is given, in order, before the base class takes it.
class ModelWithSetter : public corelib::BaseProxy {
public:
    ModelWithSetter() : BaseProxy("model") {}
    void setData(std::any data) override {
        // Copied first, because the next line moves the value away.
        received.push_back(data);
        BaseProxy::setData(std::move(data));
    }
    std::vector<std::any> received;
};

// The tests share the core's name, so TearDown removes the core and the next test starts with a
// new one.
struct BaseClassesTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance("base-classes");
    std::vector<Sent> sent;
    void SetUp() override {
        // The monitor captures this fixture, so it must be taken off before the fixture is
        // destroyed.
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            const int* body = n.bodyAs<int>();
            sent.push_back({n.name(), n.type(), body ? *body : -1});
        });
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore("base-classes");
    }
};

}  // namespace

// The views nest as outer, inner, control, with mediators on the first two. A request from the
// control must give one notification, not a second one from the outer mediator.
TEST_F(BaseClassesTest, ARequestIsSentOnceByTheNearestMediatorUnchanged) {
    auto outerView = std::make_shared<corelib::View>();
    auto innerView = std::make_shared<corelib::View>();
    auto control = std::make_shared<corelib::View>();
    outerView->addChild(innerView);
    innerView->addChild(control);
    hub->registerMediator(platform::create<Screen>("outer", outerView));
    hub->registerMediator(platform::create<Screen>("inner", innerView));

    control->dispatchEvent(ViewToMediatorNotificationEvent("DO_IT", 5, "kind"));
    // A mediator also hears requests dispatched on its own view, not just those of its children.
    innerView->dispatchEvent(ViewToMediatorNotificationEvent("OWN_VIEW"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "DO_IT");
    EXPECT_EQ(sent[0].type, "kind");
    EXPECT_EQ(sent[0].body, 5);
    EXPECT_EQ(sent[1].name, "OWN_VIEW");

    // With no mediator above it, a request goes nowhere, and the count stays at 2.
    auto orphan = std::make_shared<corelib::View>();
    orphan->dispatchEvent(ViewToMediatorNotificationEvent("LOST"));
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(BaseClassesTest, ARequestUnderACatalogueEntryIsSentWithItsBodyOrNone) {
    auto view = std::make_shared<corelib::View>();
    hub->registerMediator(platform::create<Screen>("typed", view));
    view->dispatchEvent(ViewToMediatorNotificationEvent(PAGE, 2, "kind"));
    // The empty braces mean no body, which the monitor records as -1.
    view->dispatchEvent(ViewToMediatorNotificationEvent(PAGE, {}, "none"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "PAGE");
    EXPECT_EQ(sent[0].body, 2);
    EXPECT_EQ(sent[0].type, "kind");
    EXPECT_EQ(sent[1].body, -1);
    EXPECT_EQ(sent[1].type, "none");
}

// A request made before the view is set is lost; it is not kept and sent later.
TEST_F(BaseClassesTest, AMediatorGivenItsViewLaterForwardsFromThen) {
    auto mediator = platform::create<Screen>("late");
    hub->registerMediator(mediator);
    auto view = std::make_shared<corelib::View>();
    view->dispatchEvent(ViewToMediatorNotificationEvent("BEFORE"));
    mediator->setViewComponent(view);
    view->dispatchEvent(ViewToMediatorNotificationEvent("AFTER"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "AFTER");
}

// While a base class is being constructed, a virtual call can't reach the override. The recorded
// value therefore shows that the setter is called once the object is complete.
TEST_F(BaseClassesTest, AModelWithASetterGetsTheEmptyRecordOnceAtCreation) {
    auto model = platform::create<ModelWithSetter>();
    ASSERT_EQ(model->received.size(), 1u);
    const auto* record = std::any_cast<nlohmann::json>(&model->received[0]);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->is_object() && record->empty());
    // Registering the model must not deliver the record a second time.
    hub->registerProxy(model);
    EXPECT_EQ(model->received.size(), 1u);
}

TEST_F(BaseClassesTest, EventCopiesKeepEveryField) {
    // The two flags differ from each other, so a copy that swaps them would fail here.
    ViewToMediatorNotificationEvent request("NAME", std::string("body"), "type", false, true);
    auto copy = request.clone();
    auto* typed = dynamic_cast<ViewToMediatorNotificationEvent*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->type(), "onNotification");
    EXPECT_EQ(typed->noteName, "NAME");
    EXPECT_EQ(*std::any_cast<std::string>(&typed->body), "body");
    EXPECT_EQ(typed->noteType, "type");
    EXPECT_FALSE(typed->bubbles());
    EXPECT_TRUE(typed->cancelable());

    corelib::ObjectEvent change("change", 0.5, true);
    auto objectCopy = change.clone();
    auto* typedObject = dynamic_cast<corelib::ObjectEvent*>(objectCopy.get());
    ASSERT_NE(typedObject, nullptr);
    EXPECT_EQ(*std::any_cast<double>(&typedObject->data), 0.5);
    EXPECT_TRUE(typedObject->bubbles());
    EXPECT_FALSE(typedObject->cancelable());
}

// The test gives up its own hold on the hub before removing the core, while the view lives on.
// TearDown then removes the same core name once more.
TEST_F(BaseClassesTest, AViewThatOutlivesItsMediatorReachesNobody) {
    auto view = std::make_shared<corelib::View>();
    hub->registerMediator(platform::create<Screen>("short-lived", view));
    hub.reset();
    platform::Facade::removeCore("base-classes");
    view->dispatchEvent(ViewToMediatorNotificationEvent("AFTER_THE_END"));
    EXPECT_TRUE(sent.empty());
}
