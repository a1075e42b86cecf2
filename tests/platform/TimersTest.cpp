// Timed calls by name and waiting routines on game and real time.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "TestScene.h"

namespace pulp::test {
namespace {

class Host : public Component {
    PULP_COMPONENT(Host)
public:
    std::vector<std::string> calls;
    // Stamps the entry with the tick it was made on, so one comparison checks both the order and
    // the timing: "StandUp@6" ran on the sixth tick.
    void Record(std::string what) { calls.push_back(std::move(what) + "@" + std::to_string(time().frameCount)); }
};

class TimedCallTest : public EngineTest {
protected:
    // This initializer runs after the EngineTest constructor has made the scene, so scene() is
    // already usable here.
    Host* host = scene().CreateObject("Host")->AddComponent<Host>();
};

TEST_F(TimedCallTest, FiresOnceAfterItsDelayOnGameTime) {
    host->Invoke("StandUp", 0.1f, [this] { host->Record("StandUp"); });
    EXPECT_TRUE(host->IsInvoking("StandUp"));
    Frames(5);
    EXPECT_TRUE(host->calls.empty());
    Frames(1);  // 6 frames of 1/60 s make 0.1 s
    EXPECT_EQ(host->calls, (std::vector<std::string>{"StandUp@6"}));
    EXPECT_FALSE(host->IsInvoking("StandUp"));
    Frames(10);
    EXPECT_EQ(host->calls.size(), 1u);
}

TEST_F(TimedCallTest, CancelThenScheduleLeavesOnePendingCall) {
    for (int i = 0; i < 3; ++i) {
        // Cancelling a name that has nothing pending, as on the first pass, does no harm, so
        // callers can cancel and schedule without asking first.
        host->CancelInvoke("CancelCombo");
        host->Invoke("CancelCombo", 0.5f, [this] { host->Record("CancelCombo"); });
    }
    EXPECT_EQ(scene().timedCalls().PendingCount(host, "CancelCombo"), 1);
    // A second name on the same owner shows that cancelling goes by name: 0.05 s is three frames,
    // and this call still fires.
    host->Invoke("Other", 0.05f, [this] { host->Record("Other"); });
    host->CancelInvoke("CancelCombo");
    Frames(60);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"Other@3"}));
}

TEST_F(TimedCallTest, RepeatingCallsKeepTheirLeftoverTime) {
    // 0.025 s does not divide into frames: the call drifts across frames but
    // never loses time, so after one second it has fired 40 times.
    host->InvokeRepeating("Tick", 0.0f, 0.025f, [this] { host->Record("t"); });
    Frames(60);
    EXPECT_NEAR(static_cast<int>(host->calls.size()), 40, 1);
    host->CancelInvoke("Tick");
    const auto fired = host->calls.size();
    Frames(30);
    EXPECT_EQ(host->calls.size(), fired);
}

TEST_F(TimedCallTest, KeepFiringWhileTheObjectIsHiddenAndFollowTheTimeScale) {
    host->Invoke("Wave", 0.5f, [this] { host->Record("Wave"); });
    // Hiding the object leaves timed calls running, whereas routines end when their object is
    // deactivated, as the routine tests show.
    host->object().SetActive(false);
    engine.SetTimeScale(0.5f);
    Frames(59);
    EXPECT_TRUE(host->calls.empty());
    Frames(1);  // 60 frames at half speed make 0.5 game seconds
    EXPECT_EQ(host->calls, (std::vector<std::string>{"Wave@60"}));
}

TEST_F(TimedCallTest, DestroyingTheOwnerCancelsItsCalls) {
    // A local flag is used instead of host->calls because the host must not be touched once it has
    // been destroyed.
    bool fired = false;
    host->Invoke("Boom", 0.02f, [&] { fired = true; });
    scene().Destroy(&host->object());
    Frames(10);
    EXPECT_FALSE(fired);
    EXPECT_EQ(scene().timedCalls().size(), 0u);
}

TEST_F(TimedCallTest, CallsDueInTheSameFrameRunByDueTimeThenByOrder) {
    // 0.01 s is 0.6 of a frame and falls due on the first tick; 0.02 s is 1.2 frames and falls due
    // on the second. There b comes before c because it was scheduled first, the due times being
    // equal.
    host->Invoke("b", 0.02f, [this] { host->Record("b"); });
    host->Invoke("a", 0.01f, [this] { host->Record("a"); });
    host->Invoke("c", 0.02f, [this] { host->Record("c"); });
    Frames(2);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"a@1", "b@2", "c@2"}));
}

// ---- routines ----

class Worker : public Component {
    PULP_COMPONENT(Worker)
public:
    std::vector<std::int64_t> wakes;
    Routine WaitGame(float s) {
        co_await Wait(s);
        wakes.push_back(time().frameCount);
    }
    Routine WaitRealTime(float s) {
        co_await WaitReal(s);
        wakes.push_back(time().frameCount);
    }
    Routine EveryFrame(int n) {
        // Records first and waits afterwards, so n entries are made on n successive ticks and the
        // routine needs one more tick to finish.
        for (int i = 0; i < n; ++i) {
            wakes.push_back(time().frameCount);
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        wakes.push_back(-1);
        // Stopping does not cut the current stretch short: the body runs on to its next co_await,
        // and from there it is not resumed.
        StopAllRoutines();
        co_await NextFrame{};
        wakes.push_back(-2);  // never reached
    }
};

class RoutineTest : public EngineTest {
protected:
    Worker* worker = scene().CreateObject("Worker")->AddComponent<Worker>();
    // One tick has passed before a test begins, so frameCount is not zero and the tests measure
    // from a start value.
    void SetUp() override { Frames(1); }
};

TEST_F(RoutineTest, GameAndRealWaitsUnderSlowMotion) {
    engine.SetTimeScale(0.2f);
    const auto start = engine.time().frameCount;
    worker->StartRoutine(worker->WaitGame(0.5f));
    // Started second but recorded first, because its wait ends sooner; wakes[0] below is this one.
    worker->StartRoutine(worker->WaitRealTime(0.5f));
    Frames(200);
    ASSERT_EQ(worker->wakes.size(), 2u);
    // Real time ignores the scale: 30 frames; game time runs at a fifth: 150 frames.
    EXPECT_EQ(worker->wakes[0] - start, 30);
    EXPECT_EQ(worker->wakes[1] - start, 150);
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    const auto start = engine.time().frameCount;
    worker->StartRoutine(worker->EveryFrame(3));
    ASSERT_EQ(worker->wakes.size(), 1u);
    EXPECT_EQ(worker->wakes[0], start);
    Frames(5);
    EXPECT_EQ(worker->wakes, (std::vector<std::int64_t>{start, start + 1, start + 2}));
    EXPECT_EQ(scene().routines().CountOf(worker), 0);
}

TEST_F(RoutineTest, DeactivationAndStopAllEndRoutines) {
    worker->StartRoutine(worker->EveryFrame(100));
    worker->StartRoutine(worker->WaitGame(0.2f));
    Frames(2);
    EXPECT_EQ(scene().routines().CountOf(worker), 2);
    // Deactivation ends the routines for good and does not suspend them. The 0.2 s wait would come
    // due within the 20 frames after reactivation, yet nothing is recorded.
    worker->object().SetActive(false);
    EXPECT_EQ(scene().routines().CountOf(worker), 0);
    const auto count = worker->wakes.size();
    worker->object().SetActive(true);
    Frames(20);
    EXPECT_EQ(worker->wakes.size(), count);

    worker->StartRoutine(worker->EveryFrame(100));
    worker->StopAllRoutines();
    Frames(3);
    // The one extra entry comes from StartRoutine itself, which runs the routine up to its first
    // wait before StopAllRoutines is called.
    EXPECT_EQ(worker->wakes.size(), count + 1);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    worker->StartRoutine(worker->StopsItself());
    Frames(3);
    EXPECT_EQ(worker->wakes, (std::vector<std::int64_t>{-1}));
    EXPECT_EQ(scene().routines().CountOf(worker), 0);
}

TEST_F(RoutineTest, AHiddenObjectStartsNoRoutine) {
    worker->object().SetActive(false);
    // Calling the coroutine does not run its body; StartRoutine does, and on an inactive object it
    // skips even the stretch before the first wait.
    worker->StartRoutine(worker->EveryFrame(3));
    EXPECT_TRUE(worker->wakes.empty());
}

}  // namespace
}  // namespace pulp::test
