// The collectible items of a level: made with each board, put back by each reset, and taken when the
// bird sets off onto their cell: seeds give 5, an apple 10, the crown unlimited seeds.
#include "pieces/ItemManager.h"

#include <algorithm>
#include <cstddef>

#include "board/BrushTable.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "persistence/EditorManager.h"
#include "pieces/PieceSupport.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

constexpr int CrownSeeds = 999;

// Fills in only what is still null, so repeating it is cheap. The methods call it again because
// gm->pc may still have been null when Awake ran.
void TakeReferences(ItemManager& im) {
    if (im.gm == nullptr) im.gm = im.Object().GetComponent<GameManager>();
    if (im.ed == nullptr) im.ed = im.Object().GetComponent<EditorManager>();
    if (im.pc == nullptr && im.gm != nullptr) im.pc = im.gm->pc;
}

// The slots handled: maxItemCount, never more than the record holds.
int SlotCount(const ItemManager& im) {
    // A maxItemCount of 6 gives 4 slots and -1 gives 0. The lower bound also matters to
    // ResetItems, where a negative count cast to size_t would become huge.
    return std::clamp(im.maxItemCount, 0, static_cast<int>(im.lvlItmArray.size()));
}

}  // namespace

void ItemManager::Awake() {
    TakeReferences(*this);
}

// Ties slot i to entry i of the level's item list. ResetItems relies on that pairing, so this has
// to run first for each board.
void ItemManager::CreateItems() {
    TakeReferences(*this);
    const std::vector<ItemData>& entries = GameManager::levelData.itemData;
    for (int i = 0; i < SlotCount(*this); ++i) {
        Item& item = lvlItmArray[static_cast<size_t>(i)];
        // Every handled slot is blanked before the checks, so a level with fewer items keeps no
        // pointer from the board before. For the same reason the loop continues past the last
        // entry instead of stopping there.
        item = Item{};
        if (gm == nullptr || static_cast<size_t>(i) >= entries.size()) continue;
        const ItemData& e = entries[static_cast<size_t>(i)];
        item.itemName = e.itemName.value_or("");
        item.x = gm->FlipX(e.x);
        item.y = e.y;

        // An itemID that names no template makes no object; the slot then never takes part.
        if (ed == nullptr || gm->gridHandle == nullptr || e.itemID < 0 ||
            static_cast<size_t>(e.itemID) >= ed->itemTemplates.size()) {
            continue;
        }
        // The object starts at the grid handle's position, not on its own cell; ResetItems moves
        // it there.
        GameObject& object = GetScene().Instantiate(ed->itemTemplates[static_cast<size_t>(e.itemID)], *gm->gridHandle,
                                                    gm->gridHandle->WorldPosition(), {});
        object.SetActive(e.active);
        item.itemObject = &object;
    }
}

// Reuses the objects CreateItems made: taken items are shown again on their cells and can be found
// once more.
void ItemManager::ResetItems() {
    TakeReferences(*this);
    hasItems = false;
    if (gm == nullptr) return;
    const std::vector<ItemData>& entries = GameManager::levelData.itemData;
    // With 6 entries and 4 slots only the first 4 are handled; with 2 entries the remaining slots
    // stay blank.
    const size_t count = std::min(entries.size(), static_cast<size_t>(SlotCount(*this)));
    for (size_t i = 0; i < count; ++i) {
        const ItemData& e = entries[i];
        Item& item = lvlItmArray[i];
        if (!e.active || item.itemObject == nullptr) continue;
        // Only x is worked out anew, through FlipX; item.y still holds the entry's row from
        // CreateItems.
        item.x = gm->FlipX(e.x);
        item.itemObject->SetActive(true);
        item.found = false;
        item.itemObject->SetLocalPosition(gm->board.CellPosition(item.x, e.y));
        // Set only when at least one item is really in play; otherwise ItemCollisions returns at
        // once.
        hasItems = true;
    }
}

void ItemManager::ResetAttemptCounters() {
    itemCounter = 0;
}

// Compares each item with the bird's current x and y, so those must already name the cell to be
// collected from. The loop does not stop at a hit: seeds and an apple on one cell are both taken
// in a single call.
void ItemManager::ItemCollisions() {
    TakeReferences(*this);
    if (!hasItems || gm == nullptr || pc == nullptr) return;
    for (int i = 0; i < SlotCount(*this); ++i) {
        Item& item = lvlItmArray[static_cast<size_t>(i)];
        if (item.itemObject == nullptr || !item.itemObject->ActiveSelf() || item.found) continue;
        if (item.x != pc->x || item.y != pc->y) continue;

        // The object's tag decides the reward; itemName plays no part in it.
        const std::string_view kind = item.itemObject->tag;
        if (kind == ItemTag::Seeds) {
            pc->AddSeeds(5);
        } else if (kind == ItemTag::Apple) {
            pc->AddSeeds(10);
        } else if (kind == ItemTag::Crown) {
            if (gm->uiCrownImage != nullptr) {
                gm->uiCrownImage->SetEnabled(true);
                gm->RunSequence(gm->PopUiImage(gm->uiCrownImage));
            }
            if (pc->accessAnimator != nullptr) {
                pc->accessAnimator->SetBool(anim::accessory::Crown, true);
                pc->accessAnimator->SetBool(anim::accessory::Halo, false);
            }
            gm->SetInfiniteSeeds(true);
            pc->SetSeeds(CrownSeeds);
        } else {
            // An item with another tag stays on the board, with no sound and no count.
            continue;
        }
        pieces::PlaySound(gm, gm->bonus, 1);
        // Comes after the reward, so the text is given the new seed total.
        gm->UpdateSeedsText(pc->seeds);
        item.found = true;
        item.itemObject->SetActive(false);
        pc->CountItemFound();
    }
}

}  // namespace nb
