#include "platform/engine/engine.h"

#include "platform/engine/entity_paths.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;

std::string describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

Engine::Engine(TimeSource* realTime)
    : ownTime_(realTime ? nullptr : std::make_unique<ManualTimeSource>()),
      time_(realTime ? realTime : ownTime_.get()),
      lastRealNow_(time_->now()),
      scheduler_([this](const SceneScript& s, std::string_view op, std::exception_ptr e) { reportFault(s, op, e); }),
      routines_([this](const SceneScript& s, std::string_view op, std::exception_ptr e) { reportFault(s, op, e); }),
      ticker_(*this),
      lifecycle_(*this),
      loader_(*this),
      previous_(currentEngine) {
    currentEngine = this;
}

Engine::~Engine() {
    shutdown();
    if (currentEngine == this) currentEngine = previous_;
}

void Engine::shutdown() {
    for (Scene* scene : loader_.loadedScenes())
        for (Entity* root : std::vector<Entity*>(scene->roots())) lifecycle_.destroyNow(*root);
    lifecycle_.flushDestroys();
    loader_.sweep();
}

Engine& Engine::current() {
    if (!currentEngine) throw EngineError("no engine is running");
    return *currentEngine;
}

bool Engine::hasCurrent() { return currentEngine != nullptr; }

void Engine::step() {
    double now = time_->now();
    double delta = now - lastRealNow_;
    lastRealNow_ = now;
    step(delta);
}

void Engine::step(double realDelta) {
    if (ownTime_) {
        ownTime_->advance(realDelta);
        lastRealNow_ = ownTime_->now();
    }
    // The order of one frame. Scripts added during a phase join from the next frame on.
    clock_.beginFrame(realDelta);
    input_.beginFrame();
    runFrameStart();                             // modules, then actions posted from other threads
    runPhysics();                                // fixed steps on game time, then their events
    ticker_.runStarts();                         // before a script's first onUpdate
    ticker_.runUpdates();
    // Once a scene has asked to be replaced, what it scheduled would act on a scene the player has left
    // (a result screen slowing the time of the next one): its calls and routines wait, and go with it.
    const auto leaving = [this](const SceneScript& script) { return loader_.replacing(script.entity().scene()); };
    scheduler_.runDue(clock_.time(), leaving);   // after onUpdate, so a call scheduled there with no delay runs this frame
    routines_.resumeDue(clock_.frameTime(), leaving);
    ticker_.runLateUpdates();                    // cameras follow what moved this frame
    ticker_.runGui();                            // immediate-mode labels, drawn over the frame
    endOfFrame();
}

void Engine::postToMainThread(std::function<void()> action) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(action));
}

void Engine::runFrameStart() {
    for (auto& listener : frameListeners_) runLogged("A frame-start tick", listener);
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(postedMutex_);
        actions.swap(posted_);
    }
    for (auto& action : actions) runLogged("An action posted to the main thread", action);
}

void Engine::runLogged(std::string_view what, const std::function<void()>& run) {
    try {
        run();
    } catch (...) {
        log_.error(std::string(what) + " failed: " + describe(std::current_exception()));
    }
}

void Engine::runPhysics() {
    int steps = clock_.takePhysicsSteps();
    for (int i = 0; i < steps; ++i) {
        clock_.setInPhysicsStep(true);
        ticker_.runPhysicsSteps();
        if (physics_) physics_->step(clock_.physicsStep());
        clock_.setInPhysicsStep(false);
    }
}

void Engine::endOfFrame() {
    // Destroys first, so that a scene switch requested by a dying script still happens; then the switch,
    // then destroys its hooks asked for, and last the memory of everything destroyed.
    lifecycle_.flushDestroys();
    loader_.endOfFrame();
    lifecycle_.flushDestroys();
    loader_.sweep();
}

void Engine::dontDestroyOnLoad(Entity& entity) {
    Entity& root = entity.transform().root().entity();
    lifecycle_.moveToScene(root, loader_.persistentScene());
}

Entity& Engine::createEntity(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->entity().scene() : activeScene();
    return scene.createEntity(std::move(name), parent);
}

Entity& Engine::instantiate(const EntityTemplate& stored, Transform* parent) {
    EntityLifecycle::BuildScope building(lifecycle_);
    Entity& root = createEntity(stored.name, parent);
    if (stored.build) stored.build(root);
    return root;
}

Entity& Engine::instantiate(const EntityTemplate& stored, Vec3 position, Quat rotation, Transform* parent) {
    EntityLifecycle::BuildScope building(lifecycle_);  // the copy's hooks wait for its pose too
    Entity& root = instantiate(stored, parent);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

std::vector<Entity*> Engine::allEntities(bool includeInactive) const {
    std::vector<Entity*> out;
    for (Scene* scene : loader_.loadedScenes())
        for (Entity* e : scene->entities())
            if (includeInactive || e->activeInHierarchy()) out.push_back(e);
    return out;
}

Entity* Engine::findWithTag(std::string_view tag) const {
    for (Entity* e : allEntities(false))
        if (e->compareTag(tag)) return e;
    return nullptr;
}

std::vector<Entity*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    for (Entity* e : allEntities(false))
        if (e->compareTag(tag)) out.push_back(e);
    return out;
}

void Engine::setAppPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    for (SceneScript* script : findObjectsOfType<SceneScript>())
        if (script->isActiveAndEnabled())
            guarded(*script, "onAppPause", [script, paused] { script->onAppPause(paused); });
    for (auto& listener : pauseListeners_) listener(paused);
}

void Engine::deliverTrigger(Entity& target, Entity& other, bool enter, Component* otherCollider) {
    TriggerEvent event{Ref<Component>(otherCollider), Ref<Entity>(other), other.tag()};
    for (SceneScript* script : target.getComponents<SceneScript>()) {
        if (!script->isActiveAndEnabled()) continue;
        guarded(*script, enter ? "onTriggerEnter" : "onTriggerExit", [&] {
            if (enter) script->onTriggerEnter(event);
            else script->onTriggerExit(event);
        });
    }
}

void Engine::deliverCollision(Entity& target, Entity& other, CollisionEvent contact) {
    CollisionEvent event = std::move(contact);
    event.other = Ref<Entity>(other);
    event.otherTag = other.tag();
    for (SceneScript* script : target.getComponents<SceneScript>()) {
        if (!script->isActiveAndEnabled()) continue;
        guarded(*script, "onCollision", [&] { script->onCollision(event); });
    }
}

void Engine::reportFault(const SceneScript& script, std::string_view operation, std::exception_ptr error) {
    log_.error(std::string(script.typeName()) + "." + std::string(operation) + " on '" + script.entity().name() +
               "' failed: " + describe(error));
}

}  // namespace engine
