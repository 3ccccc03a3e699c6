/*
 * Polls both callbacks on every update; while either is unset, the arrows keep their current
 * visibility.
 */
#include "menus/PagingArrows.h"

#include "platform/core/GameObject.h"

namespace vortex {

void PagingArrows::Update() {
    if (!page || !pageCount) return;
    const int at = page();
    const int count = pageCount();
    if (previous) previous->SetActive(at > 0);
    if (next) next->SetActive(at < count - 1);
}

}  // namespace vortex
