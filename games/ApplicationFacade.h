#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Facade.h"

namespace games {

class MainWeb;

// The one hub of the game, under the application key. Its first command is the start-up.
class ApplicationFacade : public platform::Facade {
public:
    // The entry object.
    static constexpr platform::NotificationName<std::shared_ptr<MainWeb>> STARTUP{"startup"};

    explicit ApplicationFacade(std::string key) : Facade(std::move(key)) {}

    // The hub under "Murovant-App", created on first use.
    static std::shared_ptr<ApplicationFacade> getInstance();
    // Sends "startup" with the entry object as its body; the whole start-up runs inside this call.
    void startup(std::shared_ptr<MainWeb> app);

protected:
    void initializeController() override;
};

}  // namespace games
