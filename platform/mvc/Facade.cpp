/*
 * Keeps hubs in one process-wide map and routes notifications by name to lists of callbacks.
 * Commands and mediators both become entries in those lists, so one lookup reaches them together,
 * while proxies are stored but receive nothing. Sends end in notifyObservers, which runs the
 * receivers before it returns; a command's entry leads back through executeCommand to its current
 * factory.
 */
#include "platform/mvc/Facade.h"

#include <algorithm>

namespace platform {

namespace {
std::map<std::string, std::shared_ptr<Facade>>& cores() {
    static std::map<std::string, std::shared_ptr<Facade>> map;
    return map;
}
Facade::Monitor& monitor() {
    static Facade::Monitor current;
    return current;
}
}  // namespace

Facade::~Facade() = default;

void Facade::setMonitor(Monitor watch) {
    monitor() = std::move(watch);
}

std::shared_ptr<Facade> Facade::find(const std::string& key) {
    auto it = cores().find(key);
    return it == cores().end() ? nullptr : it->second;
}

void Facade::store(const std::string& key, std::shared_ptr<Facade> facade) {
    cores()[key] = std::move(facade);
}

void Facade::removeCore(const std::string& key) {
    auto it = cores().find(key);
    if (it == cores().end()) return;
    auto keep = std::move(it->second);  // destroyed after the map no longer refers to it
    cores().erase(it);
}

void Facade::registerCommand(const std::string& name, CommandFactory factory) {
    // Only the first factory under a name adds an observer; a later one replaces the factory and
    // keeps its place in the delivery order. A second observer would run the command twice per
    // notification.
    if (!commands_.count(name)) {
        observers_[name].push_back({[this](const Notification& note) { executeCommand(note); }});
        commandOrder_.push_back(name);
    }
    commands_[name] = std::move(factory);
}

void Facade::executeCommand(const Notification& note) {
    auto it = commands_.find(note.name());
    if (it == commands_.end()) return;
    auto command = it->second();
    command->initializeNotifier(this);
    command->execute(note);
}

void Facade::registerProxy(std::shared_ptr<Proxy> proxy) {
    if (!proxy) return;
    const std::string name = proxy->getProxyName();
    // The link and the map entry are set before onRegister, so that hook can already send
    // notifications and retrieve the proxy.
    proxy->initializeNotifier(this);
    if (!proxies_.count(name)) proxyOrder_.push_back(name);
    proxies_[name] = proxy;
    proxy->onRegister();
}

std::shared_ptr<Proxy> Facade::retrieveProxy(const std::string& name) const {
    auto it = proxies_.find(name);
    return it == proxies_.end() ? nullptr : it->second;
}

void Facade::registerMediator(std::shared_ptr<Mediator> mediator) {
    if (!mediator || mediators_.count(mediator->getMediatorName())) return;
    const std::string name = mediator->getMediatorName();
    mediator->initializeNotifier(this);
    mediators_[name] = mediator;
    mediatorOrder_.push_back(name);
    // A plain pointer is enough: mediators_ owns the mediator, and its entries are not replaced or
    // erased while the hub lives. An interest listed twice is delivered twice.
    Mediator* raw = mediator.get();
    for (const auto& interest : mediator->listNotificationInterests())
        observers_[interest].push_back({[raw](const Notification& note) { raw->handleNotification(note); }});
    mediator->onRegister();
}

std::shared_ptr<Mediator> Facade::retrieveMediator(const std::string& name) const {
    auto it = mediators_.find(name);
    return it == mediators_.end() ? nullptr : it->second;
}

void Facade::sendNotification(const std::string& name, std::any body, const std::string& type) const {
    notifyObservers(Notification(name, std::move(body), type));
}

void Facade::notifyObservers(const Notification& note) const {
    if (const auto& watch = monitor()) watch(note);
    auto it = observers_.find(note.name());
    if (it == observers_.end()) return;
    // A receiver may register another for this name, which can reallocate the live vector; the
    // copy keeps the loop valid.
    const std::vector<Observer> snapshot = it->second;
    for (const auto& observer : snapshot)
        observer.notify(note);
}

}  // namespace platform
