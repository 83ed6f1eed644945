/*
 * Times whole engine ticks under two loads: a standing scene of a thousand turning nodes, and a
 * thousand nodes built and torn down in each iteration.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"

namespace {

class Spinner final : public engine::Component {
  public:
    float angle = 0.0F;

    engine::Routine Pulse() {
        for (;;) {
            angle += 1.0F;
            // Without this wait the endless loop would never give control back to the frame.
            co_await engine::NextFrame{};
        }
    }

  protected:
    void Update() override {
        angle += GetEngine().GetTime().DeltaTime();
        GetNode().SetLocalEulerAngles({0.0F, 0.0F, angle});
    }
};

void FrameWithThousandNodes(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    for (int i = 0; i < 1000; ++i) {
        auto& spinner = scene.CreateNode("n" + std::to_string(i)).AddComponent<Spinner>();
        // True for 0, 10 and so on up to 990, so 100 of the 1000 nodes also run a routine.
        if (i % 10 == 0) {
            spinner.StartRoutine(spinner.Pulse());
        }
    }
    for (auto _ : state) {
        engine.Tick(1.0F / 60.0F);
    }
    state.counters["routines"] = static_cast<double>(scene.LiveRoutineCount());
}
BENCHMARK(FrameWithThousandNodes);

void CreateAndDestroyThousandNodes(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    for (auto _ : state) {
        engine::Node& holder = scene.CreateNode("holder");
        for (int i = 0; i < 1000; ++i) {
            scene.CreateNode("n", &holder).AddComponent<Spinner>();
        }
        scene.Destroy(holder);
        // Destroyed nodes go at a frame's end, so without this tick they would pile up across
        // iterations.
        engine.Tick(1.0F / 60.0F);
    }
}
BENCHMARK(CreateAndDestroyThousandNodes);

}  // namespace
