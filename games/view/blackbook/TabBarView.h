#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "coreLib/baseClasses/View.h"

namespace games {

// The hall of fame's gallery tabs, the drawn child "tabBar" of the galleries (class "TabBarView"):
// five two-frame clips (1 normal, 2 selected), each tagged with its gallery type. A tap asks for
// that gallery ("openHallOfFame" with the type, no body) and selects the tab; "latest" is selected
// when the bar first goes on the stage.
class TabBarView : public corelib::View {
public:
    TabBarView();
    // Finds the drawn tabs; run once the symbol's children are in.
    void initialize();

    // Selects the tab of the gallery type; a type of no tab changes nothing.
    void setTab(const std::string& type);
    // The type of the selected tab, "" before any.
    const std::string& selectedTab() const { return selected_; }

private:
    void tabClicked(const std::string& type);

    std::vector<std::pair<std::string, std::shared_ptr<platform::MovieClip>>> tabs_;
    std::string selected_;
    platform::Subscription stageListener_;
};

}  // namespace games
