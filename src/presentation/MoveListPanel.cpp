/*
 * Shows a list of moves through a fixed set of scene rows, one page at a time. Fill replaces the
 * list and returns to the first page, the "MovesPage" action turns pages, and both end in
 * ShowPage, which redraws everything from _moves and _page.
 */
#include "presentation/MoveListPanel.h"

#include "front_end/ActionArgument.h"
#include "platform/core/Object.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"

PULP_REGISTER_COMPONENT(MoveListPanel);

void MoveListPanel::VisitFields(pulp::FieldVisitor& v) {
    v("_title", _title);
    v("_pageText", _pageText);
    v("_pageButtons", _pageButtons);
    v("_slots", _slots);
    v("_page", _page);
}

void MoveListPanel::OnCreate() {
    pulp::UIActions::Of(scene()).Bind(this, "MovesPage", [this](const std::string& argument) {
        if (const auto step = ActionNumber("MovesPage", argument)) TurnPage(*step);
    });
    ShowPage();
}

void MoveListPanel::Fill(const std::string& fighterName, std::vector<MoveRow> moves) {
    _moves = std::move(moves);
    _page = 0;
    if (_title) _title->text = fighterName + " - MOVES";
    ShowPage();
}

// Rounds up: 13 moves in 6 rows give (13 + 5) / 6 = 3 pages. It is never below 1, so TurnPage can
// divide by it.
int MoveListPanel::Pages() const {
    const int per = static_cast<int>(_slots.size());
    if (per == 0 || _moves.empty()) return 1;
    return (static_cast<int>(_moves.size()) + per - 1) / per;
}

void MoveListPanel::TurnPage(int step) {
    // Round and round: the last page's next is the first.
    const int pages = Pages();
    // The remainder of a negative number is negative in C++, hence the added pages: from page 0 of
    // 3, step -1 gives -1, then 2.
    _page = ((_page + step) % pages + pages) % pages;
    ShowPage();
}

void MoveListPanel::ShowPage() {
    const std::size_t first = static_cast<std::size_t>(_page) * _slots.size();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const MoveSlot& slot = _slots[i];
        const bool shown = first + i < _moves.size();
        if (slot.Row) slot.Row->SetActive(shown);
        if (!shown) continue;
        const MoveRow& move = _moves[first + i];
        if (slot.Name) slot.Name->text = move.name;
        if (slot.Input) slot.Input->text = move.input;
        if (slot.Damage) slot.Damage->text = DamageText(move.damage);
    }
    if (_pageButtons) _pageButtons->SetActive(Pages() > 1);
    if (_pageText) _pageText->text = std::to_string(_page + 1) + " / " + std::to_string(Pages());
}
