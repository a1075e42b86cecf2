/*
 * Each activation cancels any pending DAME call, then schedules one that deactivates the object.
 */
#include "camera_effects/DeactivateMe.h"

#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(DeactivateMe);

void DeactivateMe::OnActivate() {
    CancelInvoke("DAME");
    Invoke("DAME", LifeTime, [this] { DAME(); });
}

void DeactivateMe::DAME() { object().SetActive(false); }
