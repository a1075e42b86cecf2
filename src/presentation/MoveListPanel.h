#pragma once
// The move list screen: a fighter's moves (MoveList) in the rows the scene
// lays out, a page of rows at a time. The character menu fills it for the
// fighter on show, the training room for the fighter in it.
#include <string>
#include <vector>

#include "fighters/MoveList.h"
#include "platform/core/Component.h"

namespace pulp {
class UIText;
}

// One row of the screen.
struct MoveSlot {
    pulp::Object* Row = nullptr;  // hidden when the page has no move for it
    pulp::UIText* Name = nullptr;
    pulp::UIText* Input = nullptr;
    pulp::UIText* Damage = nullptr;

    void VisitFields(pulp::FieldVisitor& v) {
        v("Row", Row);
        v("Name", Name);
        v("Input", Input);
        v("Damage", Damage);
    }
};

class MoveListPanel : public pulp::Component {
    PULP_COMPONENT(MoveListPanel)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;  // binds the page buttons ("MovesPage", -1 / 1)

    void Fill(const std::string& fighterName, std::vector<MoveRow> moves);
    void TurnPage(int step);
    int Pages() const;

    pulp::UIText* _title = nullptr;
    pulp::UIText* _pageText = nullptr;  // "1 / 2"
    pulp::Object* _pageButtons = nullptr;  // shown only when there is more than one page
    std::vector<MoveSlot> _slots;
    std::vector<MoveRow> _moves;
    int _page = 0;

private:
    void ShowPage();
};
