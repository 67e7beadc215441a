#pragma once
// The engine runtime: the loaded scenes, the clock, scheduled calls, routines, input, the log and the
// other modules' services, and the frame loop that drives every script (see step()). Drawing is not part
// of a step: the app draws the frame after it, so that the frame's GUI pass is on the picture too.
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/entity.h"
#include "platform/engine/entity_lifecycle.h"
#include "platform/engine/entity_template.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/physics_stepper.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/script_ticker.h"
#include "platform/engine/services.h"
#include "platform/engine/time_source.h"

namespace engine {

class Engine {
public:
    // Real time comes from `realTime`, or, when none is given, from a hand-stepped source (see step(dt)).
    explicit Engine(TimeSource* realTime = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run, for the static accessors of scripts (Instance and the like).
    static Engine& current();
    static bool hasCurrent();

    // Destroys every entity of every loaded scene, so that scripts hear onDisable and onDestroy while the
    // services they may save to still exist. The destructor does it too, if nobody did before.
    void shutdown();

    // One frame, with the real time elapsed since the last one read from the time source.
    void step();
    // One frame of `realDelta` seconds; a hand-stepped source is advanced to match.
    void step(double realDelta);

    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    Services& services() { return services_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    EntityLifecycle& lifecycle() { return lifecycle_; }
    ScriptTicker& ticker() { return ticker_; }
    SceneLoader& scenes() { return loader_; }

    // Scenes.
    void loadScene(const std::string& name) { loader_.load(name); }
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name) { return loader_.loadAsync(name); }
    Scene& activeScene() const { return loader_.activeScene(); }
    std::vector<Scene*> loadedScenes() const { return loader_.loadedScenes(); }
    // Moves the entity's whole tree (from its root) to the persistent scene.
    void dontDestroyOnLoad(Entity& entity);

    // Entities.
    Entity& createEntity(std::string name, Transform* parent = nullptr);
    Entity& instantiate(const EntityTemplate& stored, Transform* parent = nullptr);
    Entity& instantiate(const EntityTemplate& stored, Vec3 position, Quat rotation, Transform* parent = nullptr);
    void destroy(Entity& entity) { lifecycle_.destroy(entity); }
    void destroyNow(Entity& entity) { lifecycle_.destroyNow(entity); }

    // Searches the loaded scenes, active entities only, in creation order.
    Entity* findWithTag(std::string_view tag) const;
    std::vector<Entity*> findAllWithTag(std::string_view tag) const;
    std::vector<Entity*> allEntities(bool includeInactive) const;
    template <class T>
    T* findObjectOfType() const {
        for (Entity* e : allEntities(false))
            if (T* found = e->getComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Entity* e : allEntities(false))
            for (auto& c : e->components())
                if (auto* found = dynamic_cast<T*>(c.get()); found && !found->destroyed()) out.push_back(found);
        return out;
    }
    template <class T>
    int countOfType() const {
        return static_cast<int>(findObjectsOfType<T>().size());
    }

    // The app going to the background (true) and returning (false).
    void setAppPaused(bool paused);
    bool appPaused() const { return appPaused_; }
    void onAppPauseChanged(std::function<void(bool)> listener) { pauseListeners_.push_back(std::move(listener)); }

    // Physics events, delivered to the enabled scripts of `target` (physics calls these for both sides).
    void deliverTrigger(Entity& target, Entity& other, bool enter, Component* otherCollider = nullptr);
    // `contact` gives the collider, point, normal and impulse; its other and otherTag are filled here.
    void deliverCollision(Entity& target, Entity& other, CollisionEvent contact = {});
    void setPhysics(PhysicsStepper* physics) { physics_ = physics; }

    // Modules that live beside the scripts (the simulated ad networks, say) are ticked at the start of
    // each frame, before the scripts.
    void onFrameStart(std::function<void()> listener) { frameListeners_.push_back(std::move(listener)); }
    // Safe from any thread: the action runs on the main thread at the start of the next frame.
    void postToMainThread(std::function<void()> action);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Runs one operation of a script; an error inside it ends that operation with one error line.
    template <class F>
    void guarded(const SceneScript& script, std::string_view operation, F&& run) {
        try {
            run();
        } catch (...) {
            reportFault(script, operation, std::current_exception());
        }
    }
    void reportFault(const SceneScript& script, std::string_view operation, std::exception_ptr error);

private:
    void runFrameStart();
    // Runs work that belongs to no script; an error in it is logged under `what`.
    void runLogged(std::string_view what, const std::function<void()>& run);
    void runPhysics();
    void endOfFrame();

    std::unique_ptr<ManualTimeSource> ownTime_;
    TimeSource* time_;
    double lastRealNow_ = 0;
    Clock clock_;
    Log log_;
    Input input_;
    Services services_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    ScriptTicker ticker_;
    EntityLifecycle lifecycle_;
    SceneLoader loader_;
    PhysicsStepper* physics_ = nullptr;
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::vector<std::function<void()>> frameListeners_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    bool appPaused_ = false;
    Engine* previous_ = nullptr;  // the engine that was current before this one
    bool quitRequested_ = false;
};

}  // namespace engine
