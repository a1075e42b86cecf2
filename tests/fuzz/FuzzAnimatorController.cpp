// An animator controller file: the resource load, which stops at the first
// problem, and the full read that collects every problem.
#include "FuzzContent.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pulp;
    fuzz::Content().Add(std::string(fuzz::kAssets) + "/fuzz/Controller.json", fuzz::Bytes(data, size));
    Resources resources(fuzz::kAssets);
    fuzz::ExpectContentErrorsOnly([&] {
        const Asset<AnimatorController> controller = resources.Load<AnimatorController>("fuzz/Controller");
        controller->Slots();
        controller->UnreachableStates();
    });
    fuzz::ExpectContentErrorsOnly([&] {
        const Json& json = resources.LoadJson("fuzz/Controller");
        AnimatorController controller;
        LoadContext ctx;
        ctx.resources = &resources;
        ctx.file = "fuzz/Controller";
        AnimatorController::Read(json, controller, ctx);
        controller.Slots();
        controller.UnreachableStates();
    });
    return 0;
}
