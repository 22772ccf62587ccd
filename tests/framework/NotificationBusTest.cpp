// The bus core. CTest runs each case in a fresh process, so each case starts without a facade.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Controller.h"
#include "framework/Create.h"
#include "framework/Facade.h"
#include "framework/MacroCommand.h"
#include "framework/Mediator.h"
#include "framework/Model.h"
#include "framework/Notification.h"
#include "framework/NotificationName.h"
#include "framework/Observer.h"
#include "framework/ObserverTable.h"
#include "framework/Proxy.h"
#include "framework/SimpleCommand.h"
#include "framework/View.h"

namespace zentik::framework {
namespace {

// Runs fn and turns the outcome into text, so that a case can check a thrown message with one
// EXPECT_EQ. It catches what derives from std::exception; a throw of another type passes through
// to the test.
template <class Fn>
std::string ThrownMessage(Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    // A visible marker instead of an empty string, so a case that expected a throw fails with
    // readable text. BodyTest also compares against it with EXPECT_NE, to ask for a throw without
    // fixing its wording.
    return "(nothing thrown)";
}

/// Records "<mediator>:<notification>" for every delivery and runs an optional action.
class RecordingMediator : public Mediator {
  public:
    // The log is held by reference, so entries of several mediators land in one vector in the
    // order of delivery, and that vector must outlive the mediator's use. Inside the initializer,
    // the moved interests is the parameter, which hides the field of that name.
    RecordingMediator(std::string name, std::vector<std::string> interests, std::vector<std::string>& log)
        : Mediator(std::move(name), {}), interests(std::move(interests)), log_(log) {}

    // Hands out a copy of the field as it is at the time of the call, so a test can change the
    // answer between registration and removal.
    std::vector<std::string> ListNotificationInterests() override { return interests; }
    void HandleNotification(INotification& notification) override {
        // Logged before the action runs, so entries of a nested send come after this one, and an
        // action that throws still leaves its entry.
        log_.push_back(mediatorName() + ":" + notification.name());
        if (onNotification) {
            onNotification(notification);
        }
    }
    void OnRegister() override { ++registered; }
    void OnRemove() override { ++removed; }

    std::vector<std::string> interests;
    // Empty by default. It is read at each delivery, so a test can set, swap or clear it after the
    // mediator was registered.
    std::function<void(INotification&)> onNotification;
    int registered = 0;
    int removed = 0;

  private:
    std::vector<std::string>& log_;
};

// Keeps one log for the mediators of a case. It has no teardown of the cores, so cases that assert
// on their absence or install their own need a process where nothing has made them yet.
class NotificationBusTest : public ::testing::Test {
  protected:
    // Returns the new mediator even if the facade ignored it as a duplicate, so the caller can
    // inspect it or change its action and interests later.
    std::shared_ptr<RecordingMediator> Register(const std::string& name, std::vector<std::string> interests) {
        auto mediator = std::make_shared<RecordingMediator>(name, std::move(interests), log);
        facade().RegisterMediator(mediator);
        return mediator;
    }
    static IFacade& facade() { return Facade::getInstance(); }
    // Reaches the concrete view for CountObservers and HasObserverList. The casts are unchecked,
    // so they hold only while the installed facade and view are Facade and View or derive from
    // them.
    static View& view() { return static_cast<View&>(*static_cast<Facade&>(facade()).GetView()); }

    std::vector<std::string> log;
};

TEST_F(NotificationBusTest, FirstUseCreatesOneOfEachCoreAndSecondConstructionsFail) {
    // Both checks must come before getInstance below, which creates the cores; Instance just
    // reports what exists.
    ASSERT_EQ(Facade::Instance(), nullptr);
    ASSERT_EQ(View::Instance(), nullptr);

    auto& facadeImpl = static_cast<Facade&>(Facade::getInstance());
    EXPECT_EQ(&Facade::getInstance(), &facadeImpl);
    ASSERT_NE(facadeImpl.GetModel(), nullptr);
    EXPECT_EQ(facadeImpl.GetModel(), Model::Instance());
    EXPECT_EQ(facadeImpl.GetController(), Controller::Instance());
    auto* controller = static_cast<Controller*>(Controller::Instance());
    EXPECT_EQ(controller->GetView(), View::Instance());
    EXPECT_EQ(facadeImpl.GetView(), View::Instance());

    // Remembered so that the checks at the end can show that the failed constructions did not
    // replace or clear the stored instance.
    IView* firstView = View::Instance();
    EXPECT_EQ(ThrownMessage([] { View second; }), "View Singleton already constructed!");
    EXPECT_EQ(ThrownMessage([] { Controller second; }), "Controller Singleton already constructed!");
    EXPECT_EQ(ThrownMessage([] { Model second; }), "Model Singleton already constructed!");
    EXPECT_EQ(ThrownMessage([] { Facade second; }), "Facade Singleton already constructed!");
    EXPECT_EQ(View::Instance(), firstView);
    EXPECT_EQ(Facade::Instance(), &facadeImpl);
}

TEST_F(NotificationBusTest, CoreBuiltBeforeTheFacadeIsAdoptedNotRebuilt) {
    // Made before the first use of the facade. The facade must pick up this very object; the
    // previous case shows that a second Model cannot be constructed.
    auto model = Create<Model>();
    auto& facadeImpl = static_cast<Facade&>(Facade::getInstance());
    EXPECT_EQ(facadeImpl.GetModel(), model.get());
}

TEST_F(NotificationBusTest, SendingUnobservedNameDoesNothing) {
    // A mediator is present but listens to another name, so the empty log shows that the send did
    // not stray to it.
    Register("A", {"Other"});
    EXPECT_NO_THROW(facade().SendNotification("Nobody"));
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationBusTest, SecondMediatorOfOneNameIsIgnored) {
    auto first = Register("M", {"X"});
    // The facade keeps the first M. The second gets neither an OnRegister call nor an observer,
    // which is why X is logged once and its observer count stays at 1.
    auto second = Register("M", {"X"});
    facade().SendNotification("X");

    EXPECT_EQ(log, (std::vector<std::string>{"M:X"}));
    EXPECT_EQ(first->registered, 1);
    EXPECT_EQ(second->registered, 0);
    EXPECT_EQ(facade().RetrieveMediator("M"), first);
    EXPECT_EQ(view().CountObservers("X"), 1u);
}

TEST_F(NotificationBusTest, MediatorWithoutInterestsIsRegisteredAndHearsNothing) {
    // An empty interest list gives no observers, yet the mediator can still be found by name and
    // its OnRegister runs once.
    auto quiet = Register("Quiet", {});
    facade().SendNotification("X");
    EXPECT_TRUE(facade().HasMediator("Quiet"));
    EXPECT_EQ(quiet->registered, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationBusTest, DeliveryFollowsRegistrationOrderAndRepeatsDuplicateInterests) {
    Register("A", {"X"});
    // X is listed twice with Y between, so B hears one send of X twice. Both of its entries
    // precede C's, since C registers later.
    Register("B", {"X", "Y", "X"});
    Register("C", {"X"});
    facade().SendNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"A:X", "B:X", "B:X", "C:X"}));
}

TEST_F(NotificationBusTest, ChangesMadeDuringDeliveryApplyFromTheNextSend) {
    auto a = Register("A", {"X"});
    Register("B", {"X"});
    // Runs inside the delivery of X to A. The HasMediator check limits the change to the first
    // send: B is removed but still hears that send, while D joins but has to wait for the next
    // one.
    a->onNotification = [&](INotification&) {
        if (facade().HasMediator("B")) {
            facade().RemoveMediator("B");
            Register("D", {"X"});
        }
    };

    facade().SendNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"A:X", "B:X"}));
    log.clear();
    facade().SendNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"A:X", "D:X"}));
}

TEST_F(NotificationBusTest, NestedSendIsDeliveredCompletelyFirst) {
    auto a = Register("A", {"X"});
    Register("B", {"Y"});
    Register("C", {"X", "Y"});
    // Sends Y from within the handling of X. B and C get Y before the outer send goes on, so C
    // hears Y first and X second, although X was sent first.
    a->onNotification = [&](INotification&) { facade().SendNotification("Y"); };

    facade().SendNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"A:X", "B:Y", "C:Y", "C:X"}));
}

// Joins prefix and number, so Numbered("M", 3) gives "M3". Cases use it to make many distinct
// names and to work out which mediator belongs to an index.
std::string Numbered(const std::string& prefix, size_t number) {
    std::string text = prefix;
    text += std::to_string(number);
    return text;
}

TEST_F(NotificationBusTest, EveryNameReachesOnlyItsOwnMediatorsAsTheTableGrows) {
    // Names equal in length and in their first and last eight bytes, empty and one-letter names,
    // prefixes of each other, and enough of them that the name table grows while a send is running.
    std::vector<std::string> names = {"",
                                      "A",
                                      "AB",
                                      "ABC",
                                      "ABCD",
                                      "ABCDE",
                                      "ABCDEFGH",
                                      "ABCDEFGHI",
                                      "MSG_SWITCH_SOUND",
                                      "MSG_SWITCH_MUSIC",
                                      "MSG_SWITCH_SOUND_",
                                      "Prefix__middle_one__Suffix",
                                      "Prefix__middle_two__Suffix"};
    // Brings the list to 113 names: the 13 chosen ones and Generated0 to Generated99.
    for (int i = 0; i < 100; ++i) {
        names.push_back(Numbered("Generated", static_cast<size_t>(i)));
    }
    // M0 listens to the empty name, and its action registers the other 112 mediators while the
    // send of that name is still running.
    auto first = Register("M0", {names[0]});
    first->onNotification = [&](INotification&) {
        // Starts at 1 because names[0] already belongs to M0.
        for (size_t i = 1; i < names.size(); ++i) {
            Register(Numbered("M", i), {names[i]});
        }
    };
    facade().SendNotification(names[0]);
    // Cleared because the loop below sends names[0] again and should test delivery alone, without
    // another round of registrations.
    first->onNotification = nullptr;

    for (size_t i = 0; i < names.size(); ++i) {
        log.clear();
        facade().SendNotification(names[i]);
        // The log must hold exactly one entry, from the mediator with the same index. If two names
        // were confused, an entry would be extra, missing or from another mediator. The name is
        // printed on failure; for index 0 the expected entry is "M0:".
        EXPECT_EQ(log, (std::vector<std::string>{Numbered("M", i) + ":" + names[i]})) << names[i];
    }
}

TEST_F(NotificationBusTest, AKeptNameReachesWhatItsTextReachesWhileListsAndTheTableChange) {
    // One NotificationName object is used for the sends below, so whatever it finds on an early
    // send has to stay right as observers come and go.
    const NotificationName kept("K");
    facade().SendNotification(kept);  // finds its place before the name has observers
    auto a = Register("A", {"K"});
    a->onNotification = [&](INotification&) {
        // True on the first delivery only, as B is registered at the end of this block. B joins K
        // during a send of K, so that send logs just A.
        if (!facade().HasMediator("B")) {
            // Enough new names that the table grows under the running send.
            for (size_t i = 0; i < 100; ++i) {
                Register(Numbered("G", i), {Numbered("Grown", i)});
            }
            Register("B", {"K"});
        }
    };
    facade().SendNotification(kept);
    EXPECT_EQ(log, (std::vector<std::string>{"A:K"}));

    log.clear();
    // Changes the list of K once more: A was its first observer, and B is now the one left to hear
    // both the kept name and the plain text.
    facade().RemoveMediator("A");
    std::vector<std::string> bodies;
    // The cast back from the base pointer is valid because Register creates nothing but
    // RecordingMediator objects.
    std::static_pointer_cast<RecordingMediator>(facade().RetrieveMediator("B"))->onNotification =
        [&](INotification& n) { bodies.push_back(n.body().ToString()); };
    facade().SendNotification(kept, 7);
    // Sent without a body right after a send with 7. The expected "null" shows that the earlier
    // body does not carry over.
    facade().SendNotification(kept);
    facade().SendNotification("K");
    EXPECT_EQ(log, (std::vector<std::string>{"B:K", "B:K", "B:K"}));
    EXPECT_EQ(bodies, (std::vector<std::string>{"7", "null", "null"}));
}

// Works on bare tables without a facade. The observers have no callback and are not notified here;
// the two are told apart by pointer.
TEST(ObserverTableTest, AKeptNameFindsItsOwnSlotInEachTableAndAfterGrowth) {
    auto one = std::make_shared<Observer>(nullptr, NotifyContext());
    auto two = std::make_shared<Observer>(nullptr, NotifyContext());
    ObserverTable first;
    ObserverTable second;
    first.Append("K", one);
    second.Append("K", two);
    const NotificationName kept("K");
    // The same kept name is looked up in one table and then in the other. A place found in the
    // first must not be taken for one in the second.
    EXPECT_EQ(first.SlotOf(kept).first->observer, one);
    EXPECT_EQ(second.SlotOf(kept).first->observer, two);
    for (size_t i = 0; i < 100; ++i) {
        // Grows the first table alone and appends the other observer, so a stale place would show
        // up as a wrong observer or a wrong count.
        first.Append(Numbered("Grown", i), two);
    }
    const ObserverTable::Slot& slot = first.SlotOf(kept);
    // A slot is a range from first up to, but not including, last, so the difference is its number
    // of entries. ASSERT stops the case here if it is not 1, before the entry is read.
    ASSERT_EQ(slot.last - slot.first, 1);
    EXPECT_EQ(slot.first->observer, one);
}

// A registers first and so handles each send first. It notes the text as it arrived, then changes
// body, type and param; B then records what it finds.
TEST_F(NotificationBusTest, BodyAndTypeSetByAHandlerAreWhatLaterHandlersRead) {
    auto a = Register("A", {"X"});
    auto b = Register("B", {"X"});
    std::string before;
    a->onNotification = [&](INotification& n) {
        before = n.ToString();
        n.SetBody(2);
        n.SetType("changed");
        n.SetParam(ObjectArray{3});
    };
    std::string seen;
    std::optional<ObjectArray> paramSeen;
    b->onNotification = [&](INotification& n) {
        seen = n.ToString();
        // Checked apart from the text, because ToString shows name, body and type but not the
        // param.
        paramSeen = n.param();
    };

    facade().SendNotification("X", 1);
    EXPECT_EQ(before, "Notification Name: X\nBody:1\nType:null");
    EXPECT_EQ(seen, "Notification Name: X\nBody:2\nType:changed");
    // A send of the name alone starts null every time and carries what a handler sets the same way.
    for (int send = 0; send < 2; ++send) {
        // Cleared so that a value from an earlier send cannot satisfy the check if B is not
        // reached this time.
        paramSeen.reset();
        facade().SendNotification("X");
        EXPECT_EQ(before, "Notification Name: X\nBody:null\nType:null");
        EXPECT_EQ(seen, "Notification Name: X\nBody:2\nType:changed");
        ASSERT_TRUE(paramSeen.has_value());
        EXPECT_EQ((*paramSeen)[0].AsInt(), 3);
    }
}

TEST_F(NotificationBusTest, HandlerExceptionReachesSenderAndStopsThatDeliveryOnly) {
    auto a = Register("A", {"X"});
    Register("B", {"X"});
    // A logs its entry and then throws, so B is not reached and the message arrives unchanged at
    // the sender. Both mediators keep their observers, hence the count of 2.
    a->onNotification = [](INotification&) { throw std::runtime_error("handler failed"); };

    EXPECT_EQ(ThrownMessage([&] { facade().SendNotification("X"); }), "handler failed");
    EXPECT_EQ(log, (std::vector<std::string>{"A:X"}));
    EXPECT_TRUE(facade().HasMediator("A"));
    EXPECT_EQ(view().CountObservers("X"), 2u);
}

TEST_F(NotificationBusTest, RemoveMediatorCleansTheNamesListedAtRemoval) {
    auto m = Register("M", {"X", "Y"});
    Register("Other", {"Y"});
    // Narrows the list after registration. Removal asks for the interests again and so cleans X
    // but not Y.
    m->interests = {"X"};

    EXPECT_EQ(facade().RemoveMediator("M"), m);
    EXPECT_EQ(m->removed, 1);
    EXPECT_FALSE(view().HasObserverList("X"));  // the last observer took its name's entry with it
    EXPECT_EQ(view().CountObservers("Y"), 2u);  // stale entry of M stays, as removal did not list Y

    // M's leftover observer still delivers, ahead of Other's, as it was registered first. The
    // local pointer m keeps the removed mediator alive for this send.
    facade().SendNotification("Y");
    EXPECT_EQ(log, (std::vector<std::string>{"M:Y", "Other:Y"}));
}

TEST_F(NotificationBusTest, RemovingUnknownNamesDoesNothing) {
    // Removals that return something give null for an unknown name; the two without a result must
    // simply not throw.
    EXPECT_EQ(facade().RemoveMediator("Nobody"), nullptr);
    EXPECT_EQ(facade().RetrieveMediator("Nobody"), nullptr);
    EXPECT_EQ(facade().RemoveProxy("Nobody"), nullptr);
    EXPECT_NO_THROW(facade().RemoveCommand("Nobody"));
    EXPECT_NO_THROW(view().RemoveObserver("Nobody", this));
}

TEST_F(NotificationBusTest, RemoveObserverTakesOnlyTheFirstMatchAndANewListAfterEmptying) {
    int calls = 0;
    // The fixture's address is the context, the key by which RemoveObserver finds the entry again.
    auto observer = std::make_shared<Observer>([&](INotification&) { ++calls; }, this);
    view().RegisterObserver("X", observer);
    view().RegisterObserver("X", observer);
    // Both entries are the same observer with the same context, yet one call takes away one of
    // them and the count goes from 2 to 1.
    view().RemoveObserver("X", this);
    EXPECT_EQ(view().CountObservers("X"), 1u);

    view().RemoveObserver("X", this);
    EXPECT_FALSE(view().HasObserverList("X"));
    // The list was dropped when it became empty, so this has to start a new one. One send then
    // makes one call, as nothing was sent before.
    view().RegisterObserver("X", observer);
    facade().SendNotification("X");
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationBusTest, MediatorPassedAsItsOwnTypeIsRemovedFromItsObserverLists) {
    auto mediator = Register("M", {"X"});
    // Its IMediator base does not start where the object does, so raw addresses would differ.
    ASSERT_NE(static_cast<const void*>(mediator.get()),
              static_cast<const void*>(static_cast<IMediator*>(mediator.get())));

    // Passes the mediator by its own type rather than as IMediator. The lookup must still treat it
    // as the context stored at registration, or the list would keep its observer.
    view().RemoveObserver("X", mediator.get());
    EXPECT_FALSE(view().HasObserverList("X"));
}

// ---- commands ----

struct CommandLog {
    // Static because the commands are built by factories that know nothing of the fixture. Cases
    // clear it themselves before they compare.
    static inline std::vector<std::string> entries;
    // Counts constructions, which shows how often a factory was really called.
    static inline int made = 0;
};

// Tag is the letter that starts each entry, so A handling Go with body 7 writes "A:Go:7".
template <char Tag>
class TaggedCommand : public SimpleCommand {
  public:
    TaggedCommand() { ++CommandLog::made; }
    void Execute(INotification& notification) override {
        CommandLog::entries.push_back(std::string(1, Tag) + ":" + notification.name() + ":" +
                                      notification.body().ToString());
    }
};

template <char Tag>
CommandFactory Make() {
    // Builds nothing by itself: each call of the returned factory makes a new command, so
    // registering one leaves the made count alone.
    return [] { return std::make_unique<TaggedCommand<Tag>>(); };
}

TEST_F(NotificationBusTest, SecondCommandForANameReplacesTheFirstWithoutASecondObserver) {
    CommandLog::entries.clear();
    CommandLog::made = 0;
    Register("Before", {"Cmd"});
    facade().RegisterCommand("Cmd", Make<'A'>());
    // Swaps the factory but keeps the single observer in its place between Before and After.
    facade().RegisterCommand("Cmd", Make<'B'>());
    Register("After", {"Cmd"});

    facade().SendNotification("Cmd", 1);
    facade().SendNotification("Cmd", 2);
    EXPECT_EQ(CommandLog::entries, (std::vector<std::string>{"B:Cmd:1", "B:Cmd:2"}));
    // One command per send, both from the second factory. A count above 2 would mean that the
    // replaced factory ran too.
    EXPECT_EQ(CommandLog::made, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Before:Cmd", "After:Cmd", "Before:Cmd", "After:Cmd"}));
    // Two mediators and one command observer; removing the command below leaves the two.
    EXPECT_EQ(view().CountObservers("Cmd"), 3u);

    facade().RemoveCommand("Cmd");
    EXPECT_FALSE(facade().HasCommand("Cmd"));
    EXPECT_EQ(view().CountObservers("Cmd"), 2u);
}

class AbcMacro : public MacroCommand {
  protected:
    // The order of these calls is the order in which the subcommands run.
    void InitializeMacroCommand() override {
        AddSubCommand(Make<'A'>());
        AddSubCommand(Make<'B'>());
        AddSubCommand(Make<'C'>());
    }
};

TEST_F(NotificationBusTest, MacroCommandRunsFreshSubCommandsInOrderOnce) {
    CommandLog::entries.clear();
    CommandLog::made = 0;
    auto macro = Create<AbcMacro>();
    Notification notification("Go", 7);
    // Executed directly, without the bus, so that one macro object can be run twice.
    macro->Execute(notification);
    EXPECT_EQ(CommandLog::entries, (std::vector<std::string>{"A:Go:7", "B:Go:7", "C:Go:7"}));
    EXPECT_EQ(CommandLog::made, 3);
    // Running uses up the subcommands, so the second Execute on the same object finds none and the
    // log stays at 3 entries.
    EXPECT_TRUE(macro->subcommands.empty());

    macro->Execute(notification);
    EXPECT_EQ(CommandLog::entries.size(), 3u);

    // Registered, each notification gets a new macro and so the whole sequence.
    facade().RegisterCommand("Go", CommandOf<AbcMacro>());
    facade().SendNotification("Go", 1);
    facade().SendNotification("Go", 2);
    // 3 entries from the direct run and 3 from each of the two sends.
    EXPECT_EQ(CommandLog::entries.size(), 9u);
    EXPECT_EQ(CommandLog::entries.back(), "C:Go:2");
}

TEST_F(NotificationBusTest, SubCommandAddedAfterCreationRunsAfterTheMacrosOwn) {
    CommandLog::entries.clear();
    auto macro = Create<AbcMacro>();
    // The macro filled its own list while Create made it, so D goes behind A, B and C.
    macro->AddSubCommand(Make<'D'>());
    Notification notification("Go", 1);
    macro->Execute(notification);
    EXPECT_EQ(CommandLog::entries, (std::vector<std::string>{"A:Go:1", "B:Go:1", "C:Go:1", "D:Go:1"}));
}

// Each core's creation hook, overridden by a subclass, runs when the core is made.
class PreparedModel : public Model {
  protected:
    // Registers on the model itself, so the hook works even though no facade exists yet when the
    // test creates this model.
    void InitializeModel() override { RegisterProxy(std::make_shared<Proxy>("Ready", 1)); }
};

class PreparedView : public View {
  protected:
    void InitializeView() override {
        // Needs only the view: the observer is added directly, with the view as its own context.
        RegisterObserver("Hello", std::make_shared<Observer>(
                                      [](INotification&) { CommandLog::entries.push_back("view"); }, this));
    }
};

class PreparedController : public Controller {
  protected:
    void InitializeController() override {
        // The base step runs first, so the command is registered on a controller that its base
        // class has already prepared.
        Controller::InitializeController();
        RegisterCommand("Go", CommandOf<AbcMacro>());
    }
};

class PreparedFacade : public Facade {
  protected:
    void InitializeFacade() override {
        Facade::InitializeFacade();
        RegisterProxy(std::make_shared<Proxy>("Facade", 2));
    }
};

TEST_F(NotificationBusTest, SubclassCreationHooksRunWhenEachCoreIsMade) {
    CommandLog::entries.clear();
    // The three cores are installed through their own factories before the facade is made, so that
    // the facade adopts them instead of creating plain ones.
    Model::getInstance([] { return Create<PreparedModel>(); });
    View::getInstance([] { return Create<PreparedView>(); });
    Controller::getInstance([] { return Create<PreparedController>(); });
    auto prepared = Create<PreparedFacade>();
    // The shared accessor must now return the subclass object. Were it another facade, the checks
    // below would say nothing about the prepared one.
    ASSERT_EQ(&facade(), prepared.get());

    EXPECT_TRUE(facade().HasProxy("Ready"));
    EXPECT_TRUE(facade().HasProxy("Facade"));
    facade().SendNotification("Hello");
    facade().SendNotification("Go", 3);
    // "view" comes from the observer added in the view's hook, and the other three from the macro
    // that the controller's hook registered for Go.
    EXPECT_EQ(CommandLog::entries, (std::vector<std::string>{"view", "A:Go:3", "B:Go:3", "C:Go:3"}));
}

// A send may go straight to the observers only past a plain facade and view: an override of
// either one's NotifyObservers must see every send.
class WatchingView : public View {
  public:
    void NotifyObservers(INotification& notification) override {
        CommandLog::entries.push_back("view:" + notification.name());
        // Passes the send on to the base. Without it the entry would be written but the mediators
        // would hear nothing, and the check of their log would fail.
        View::NotifyObservers(notification);
    }
};

class WatchingFacade : public Facade {
  public:
    void NotifyObservers(INotification& notification) override {
        CommandLog::entries.push_back("facade:" + notification.name());
        Facade::NotifyObservers(notification);
    }
};

// Sends in four forms, by text and by kept name, each with and without a payload, and expects the
// seer to note each one once and M to hear it once. The mediators' log is not cleared here, so it
// must be empty on entry.
void ExpectEverySendSeenAs(const std::string& seer, const std::vector<std::string>& log) {
    CommandLog::entries.clear();
    Facade::getInstance().SendNotification("One");
    Facade::getInstance().SendNotification("Two", ObjectArray{Body(2)});
    Facade::getInstance().SendNotification(NotificationName("Three"));
    Facade::getInstance().SendNotification(NotificationName("Four"), 4);
    EXPECT_EQ(CommandLog::entries,
              (std::vector<std::string>{seer + ":One", seer + ":Two", seer + ":Three", seer + ":Four"}));
    EXPECT_EQ(log, (std::vector<std::string>{"M:One", "M:Two", "M:Three", "M:Four"}));
}

TEST_F(NotificationBusTest, AnOverriddenViewSeesEverySend) {
    // Has to come before Register, which is the first use of the facade in this case and would
    // otherwise bring a plain view with it.
    View::getInstance([] { return Create<WatchingView>(); });
    Register("M", {"One", "Two", "Three", "Four"});
    ExpectEverySendSeenAs("view", log);
}

TEST_F(NotificationBusTest, AnOverriddenFacadeSeesEverySend) {
    // Made before Register for the same reason, and held in a local so that it lives through the
    // sends.
    auto watching = Create<WatchingFacade>();
    Register("M", {"One", "Two", "Three", "Four"});
    ExpectEverySendSeenAs("facade", log);
}

// ---- proxies ----

class CountingProxy : public Proxy {
  public:
    using Proxy::Proxy;
    void OnRegister() override { ++registered; }
    void OnRemove() override { ++removed; }
    int registered = 0;
    int removed = 0;
};

// Unlike a second mediator of one name, which is ignored, a second proxy takes the place of the
// first. The first gets no OnRemove call; the second gets one when it is removed by name.
TEST_F(NotificationBusTest, ProxyOfTheSameNameReplacesSilently) {
    auto first = std::make_shared<CountingProxy>("Data", 1);
    auto second = std::make_shared<CountingProxy>("Data", 2);
    facade().RegisterProxy(first);
    facade().RegisterProxy(second);
    EXPECT_EQ(first->removed, 0);
    EXPECT_EQ(second->registered, 1);
    EXPECT_EQ(facade().RetrieveProxy("Data"), second);

    EXPECT_EQ(facade().RemoveProxy("Data"), second);
    EXPECT_EQ(second->removed, 1);
    EXPECT_FALSE(facade().HasProxy("Data"));
}

TEST_F(NotificationBusTest, NullNamesBecomeTheClassNames) {
    EXPECT_EQ(Proxy().proxyName(), "Proxy");
    // A missing name falls back to the class name, and a null pointer given as data reads as null
    // data.
    EXPECT_TRUE(Proxy(std::nullopt, nullptr).data().IsNull());
    EXPECT_EQ(Proxy("P", 3).data().AsInt(), 3);
    EXPECT_EQ(Mediator().mediatorName(), "Mediator");
    EXPECT_EQ(Mediator(std::nullopt, {}).mediatorName(), "Mediator");
}

// ---- the record ----

TEST(NotificationTextTest, ToStringShowsNameBodyAndTypeWithoutTheArray) {
    struct Case {
        Notification notification;
        std::string text;
    };
    // A local type whose ToString supplies the body's text when a shared pointer to it is sent.
    struct Coin {
        std::string ToString() const { return "Coin(5)"; }
    };
    // Pairs each kind of body with its exact text. The last case has an empty name and an array,
    // which the text leaves out, so the body shows as null.
    std::vector<Case> cases = {
        {Notification("Win"), "Notification Name: Win\nBody:null\nType:null"},
        {Notification("AddCoin", std::make_shared<Coin>(), "t"),
         "Notification Name: AddCoin\nBody:Coin(5)\nType:t"},
        {Notification("JustAdd", -200), "Notification Name: JustAdd\nBody:-200\nType:null"},
        {Notification("SetLevel", "12"), "Notification Name: SetLevel\nBody:12\nType:null"},
        {Notification("Revive", true), "Notification Name: Revive\nBody:true\nType:null"},
        {Notification("F", 0.5f), "Notification Name: F\nBody:0.5\nType:null"},
        {Notification("", ObjectArray{1, 2}), "Notification Name: \nBody:null\nType:null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.notification.ToString(), c.text);
    }
}

TEST_F(NotificationBusTest, ArrayTravelsInBodyFromNotifiersAndInParamFromTheFacade) {
    std::vector<const INotification*> seen;
    Body bodySeen;
    std::optional<ObjectArray> paramSeen;
    auto m = Register("M", {"Arr"});
    m->onNotification = [&](INotification& n) {
        bodySeen = n.body();
        paramSeen = n.param();
    };

    // Not registered with the facade; it serves purely as a sender.
    Mediator notifier;
    notifier.SendNotification("Arr", ObjectArray{1, "two"});
    EXPECT_EQ(bodySeen.AsArray().size(), 2u);
    EXPECT_EQ(bodySeen.AsArray()[1].AsString(), "two");
    // From a notifier the array is the body and param stays empty; the facade's send below does
    // the reverse.
    EXPECT_FALSE(paramSeen.has_value());

    static_cast<Facade&>(facade()).SendNotification("Arr", ObjectArray{3});
    EXPECT_TRUE(bodySeen.IsNull());
    // ASSERT ends the case if param is empty, before the next line reads through it.
    ASSERT_TRUE(paramSeen.has_value());
    EXPECT_EQ((*paramSeen)[0].AsInt(), 3);
}

TEST(BodyTest, ReadingTheWrongKindNamesBothKinds) {
    EXPECT_EQ(ThrownMessage([] { Body(5).AsString(); }), "notification body holds an int, not a string");
    EXPECT_EQ(ThrownMessage([] { Body().AsBool(); }), "notification body holds null, not a bool");
    struct A {};
    struct B {};
    // A and B are both empty, so the type alone tells them apart. The check asks for some
    // exception, not for a certain message.
    EXPECT_NE(ThrownMessage([] { Body(std::make_shared<A>()).AsRecord<B>(); }), "(nothing thrown)");
    auto a = std::make_shared<A>();
    EXPECT_EQ(Body(a).AsRecord<A>(), a);
}

}  // namespace
}  // namespace zentik::framework
