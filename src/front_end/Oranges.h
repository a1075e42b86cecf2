#pragma once
// The orange total as the front-end screens read and show it. The stored "OC"
// is the one truth; each screen's own count is a copy of it.
#include <string>
#include <vector>

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/ui/UI.h"

inline int StoredOranges() { return DataFunctions::GetIntData(Config::PP_Orange_Count); }

inline void ShowOranges(pulp::UIText* text, int count) {
    if (text) text->text = std::to_string(count);
}

inline void ShowOranges(const std::vector<pulp::UIText*>& texts, int count) {
    for (pulp::UIText* t : texts) ShowOranges(t, count);
}

// Adds to the stored total as it is now, not to a copy that may be old, so a
// gift never undoes what was spent elsewhere.
inline int GrantOranges(int amount) {
    const int total = StoredOranges() + amount;
    DataFunctions::SaveData(Config::PP_Orange_Count, total);
    return total;
}
