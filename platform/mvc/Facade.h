#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/Notification.h"
#include "platform/mvc/NotificationSender.h"
#include "platform/mvc/Proxy.h"

namespace platform {

// The hub under one key: commands by notification name, proxies and mediators by registry name.
// Delivery is synchronous and nested: the receivers of a name (a command counts as one, registered
// when its first registration was) are called in the order they were registered, over a snapshot
// taken when the delivery starts; a notification sent meanwhile is delivered completely first.
class Facade : public NotificationSender<Facade> {
public:
    virtual ~Facade();
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // The hub of the key, created as F (two-step, so initializeController() of F runs) when there is
    // none yet.
    template <class F = Facade>
    static std::shared_ptr<F> getInstance(const std::string& key) {
        if (auto existing = find(key)) return std::dynamic_pointer_cast<F>(existing);
        std::shared_ptr<F> facade(new F(key));
        store(key, facade);
        facade->initialize();
        return facade;
    }
    static std::shared_ptr<Facade> find(const std::string& key);
    static bool hasCore(const std::string& key) { return find(key) != nullptr; }
    // Drops the hub and everything registered with it (tests).
    static void removeCore(const std::string& key);

    const std::string& key() const { return key_; }

    void registerCommand(const std::string& name, CommandFactory factory);
    template <class C>
    void registerCommand(const std::string& name) {
        registerCommand(name, commandFactory<C>());
    }
    bool hasCommand(const std::string& name) const { return commands_.count(name) != 0; }
    // Names with a command, in the order they were registered.
    const std::vector<std::string>& commandNames() const { return commandOrder_; }

    // A second proxy under a known name replaces the first.
    void registerProxy(std::shared_ptr<Proxy> proxy);
    std::shared_ptr<Proxy> retrieveProxy(const std::string& name) const;
    template <class P>
    std::shared_ptr<P> retrieveProxy(const std::string& name) const {
        return std::dynamic_pointer_cast<P>(retrieveProxy(name));
    }
    bool hasProxy(const std::string& name) const { return proxies_.count(name) != 0; }
    const std::vector<std::string>& proxyNames() const { return proxyOrder_; }

    // A mediator under a known name is ignored.
    void registerMediator(std::shared_ptr<Mediator> mediator);
    std::shared_ptr<Mediator> retrieveMediator(const std::string& name) const;
    template <class M>
    std::shared_ptr<M> retrieveMediator(const std::string& name) const {
        return std::dynamic_pointer_cast<M>(retrieveMediator(name));
    }
    bool hasMediator(const std::string& name) const { return mediators_.count(name) != 0; }
    const std::vector<std::string>& mediatorNames() const { return mediatorOrder_; }

    using NotificationSender::sendNotification;
    void sendNotification(const std::string& name, std::any body = {}, const std::string& type = "") const;
    void notifyObservers(const Notification& note) const;

    // Sees every notification of every hub before its receivers (the headless recorder). Set it
    // before the hub starts to see the first notification too; an empty monitor removes it.
    using Monitor = std::function<void(const Notification&)>;
    static void setMonitor(Monitor monitor);

protected:
    explicit Facade(std::string key) : key_(std::move(key)) {}
    // Runs once, right after construction, before the hub can be used; subclasses register their
    // own first commands here.
    virtual void initializeController() {}

private:
    void initialize() { initializeController(); }
    static void store(const std::string& key, std::shared_ptr<Facade> facade);
    void executeCommand(const Notification& note);

    struct Observer {
        std::function<void(const Notification&)> notify;
    };

    std::string key_;
    std::unordered_map<std::string, std::vector<Observer>> observers_;
    std::unordered_map<std::string, CommandFactory> commands_;
    std::vector<std::string> commandOrder_;
    std::unordered_map<std::string, std::shared_ptr<Proxy>> proxies_;
    std::vector<std::string> proxyOrder_;
    std::unordered_map<std::string, std::shared_ptr<Mediator>> mediators_;
    std::vector<std::string> mediatorOrder_;
};

}  // namespace platform
