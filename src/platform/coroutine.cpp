/*
 * Runs timed sequences on the frame loop, from their start through each wait to the destruction of
 * their coroutine frames. A sequence runs at once up to its first wait, whose awaiter records in
 * the promise what it waits for; Step later resumes those that are ready. An awaited child is a
 * separate entry linked by its parent's id, and its end resumes the parent. Stopping only marks an
 * entry, and Sweep frees marked ones when no sequence is executing. Calls made from inside a
 * sequence can change m_running, so entries are looked up again by id instead of being held across
 * a resume.
 */
#include <algorithm>
#include <cassert>
#include <exception>
#include <typeinfo>

#include "platform/log.hpp"
#include "platform/world.hpp"

namespace tt {

// Logs the error and returns normally, so the coroutine goes on to its final suspend point and
// counts as done. A parent awaiting it therefore carries on as if it had ended well.
void Coroutine::promise_type::unhandled_exception() {
    const std::string where = owner ? owner->name() : std::string("?");
    try {
        // Rethrows the exception in flight, the way to learn its type here.
        throw;
    } catch (const std::exception& e) {
        Log::Error("sequence on '", where, "' stopped by an error: ", e.what());
    } catch (...) {
        Log::Error("sequence on '", where, "' stopped by an unknown error");
    }
}

// Returning false lets the parent go on without suspending; true leaves it suspended until the
// child ends.
bool Coroutine::ChildAwaiter::await_suspend(Handle parent) {
    CoroutineScheduler* scheduler = parent.promise().scheduler;
    assert(scheduler && "a sequence awaited another one without being started by StartCoroutine");
    if (!scheduler) return false;
    return scheduler->StartChild(parent.promise(), std::move(child));
}

void detail::WaitAwaiter::await_suspend(Coroutine::Handle handle) {
    Coroutine::promise_type& promise = handle.promise();
    assert(promise.scheduler && "a sequence must be started with StartCoroutine before it waits");
    if (promise.scheduler) promise.scheduler->BeginWait(promise, kind, seconds, std::move(predicate));
}

// Launch took the frames over from their Coroutine objects, so those still listed must be
// destroyed here.
CoroutineScheduler::~CoroutineScheduler() {
    for (Running& r : m_running)
        if (r.handle) r.handle.destroy();
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine coroutine) {
    if (!coroutine.Valid()) return {};
    // On refusal the by-value coroutine still owns its frame and destroys it on return, without
    // having run any of its body.
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().IsDestroying()) {
        Log::Warning("sequence not started: '", owner.name(), "' is inactive or being destroyed");
        return {};
    }
    // Parent id 0 marks a sequence that no other one awaits.
    return Launch(owner, coroutine.Release(), 0);
}

CoroutineHandle CoroutineScheduler::Launch(Component& owner, Coroutine::Handle handle, std::uint64_t parentId) {
    const std::uint64_t id = m_nextId++;
    Coroutine::promise_type& promise = handle.promise();
    promise.scheduler = this;
    promise.owner = &owner;
    promise.id = id;
    // Ids only grow and entries are appended, so m_running stays sorted by id, which the binary
    // search in FindById needs.
    m_running.push_back({id, Ref<Component>(owner), handle, parentId});
    // Like the engines we follow, a sequence runs up to its first wait at once.
    Resume(id);
    return {id};
}

bool CoroutineScheduler::StartChild(Coroutine::promise_type& parent, Coroutine child) {
    if (!child.Valid()) return false;
    // Set before the launch because the child runs at once, possibly to its end.
    parent.waitKind = Coroutine::WaitKind::Child;
    parent.waitFrame = m_world.time().frameCount;
    const CoroutineHandle childHandle = Launch(*parent.owner, child.Release(), parent.id);
    const Running* running = FindById(childHandle.id);
    // A child that never had to wait is already finished here. Its end could not wake the parent,
    // whose childId is not yet set, so the parent is told not to suspend instead.
    if (!running || running->stopped) {
        parent.waitKind = Coroutine::WaitKind::None;
        return false;
    }
    parent.childId = childHandle.id;
    return true;
}

void CoroutineScheduler::BeginWait(Coroutine::promise_type& promise, Coroutine::WaitKind kind, double seconds,
                                   std::function<bool()> predicate) {
    const TimeState& t = m_world.time();
    promise.waitKind = kind;
    // Ready compares against this frame, so even a wait of 0 seconds lasts until a later one. For
    // example, 0.5 seconds begun on frame 10 at time 2.0 sets waitUntil to 2.5 and is first tested
    // on frame 11.
    promise.waitFrame = t.frameCount;
    promise.predicate = std::move(predicate);
    if (kind == Coroutine::WaitKind::GameTime) promise.waitUntil = t.time + seconds;
    if (kind == Coroutine::WaitKind::RealTime) promise.waitUntil = t.realtimeSinceStartup + seconds;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    if (!handle) return;
    MarkStopped(handle.id);
    Sweep();
}

void CoroutineScheduler::StopAll(const Component& owner) {
    for (Running& r : m_running)
        if (r.owner.Get() == &owner) r.stopped = true;
    Sweep();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    const Running* r = FindById(handle.id);
    return r && !r->stopped;
}

// Also marks the sequences this one awaits, down the whole chain, because nothing would be left to
// receive their end. Marking the child alone leaves its parent running; Ready then lets the parent
// continue on a later frame.
void CoroutineScheduler::MarkStopped(std::uint64_t id) {
    Running* r = FindById(id);
    if (!r || r->stopped) return;
    r->stopped = true;
    std::vector<std::uint64_t> children;
    for (const Running& other : m_running)
        if (other.parentId == id) children.push_back(other.id);
    for (std::uint64_t child : children) MarkStopped(child);
}

// Only the game object's state counts: disabling the component alone does not end its sequences.
bool CoroutineScheduler::OwnerAlive(const Running& r) const {
    const Component* owner = r.owner.Get();
    return owner && owner->gameObject().activeInHierarchy() && !owner->gameObject().IsDestroying();
}

bool CoroutineScheduler::Ready(const Running& r) const {
    const Coroutine::promise_type& p = r.handle.promise();
    const TimeState& t = m_world.time();
    // A wait always lasts at least until the next frame.
    if (t.frameCount <= p.waitFrame) return false;
    switch (p.waitKind) {
        case Coroutine::WaitKind::None:
        case Coroutine::WaitKind::NextFrame: return true;
        // The tolerance lets a frame whose summed time falls a rounding error short of the target
        // still count.
        case Coroutine::WaitKind::GameTime: return t.time + kTimeTolerance >= p.waitUntil;
        case Coroutine::WaitKind::RealTime: return t.realtimeSinceStartup + kTimeTolerance >= p.waitUntil;
        case Coroutine::WaitKind::Until: return !p.predicate || p.predicate();
        case Coroutine::WaitKind::Child: {
            const Running* child = FindById(p.childId);
            return !child || child->stopped;
        }
    }
    return true;
}

void CoroutineScheduler::Resume(std::uint64_t id) {
    Running* r = FindById(id);
    if (!r || r->stopped) return;
    // Copied out because the body may start other sequences, which can reallocate m_running and
    // leave r dangling.
    Coroutine::Handle handle = r->handle;
    handle.promise().waitKind = Coroutine::WaitKind::None;
    handle.promise().predicate = nullptr;
    // While this is above zero Sweep does nothing, so the frame is still there for the done()
    // check even if the body stopped itself.
    ++m_resumeDepth;
    handle.resume();
    --m_resumeDepth;
    if (handle.done()) {
        MarkStopped(id);
        // A parent waiting on this sequence carries on in the same frame.
        for (const Running& parent : m_running)
            if (!parent.stopped && parent.handle.promise().waitKind == Coroutine::WaitKind::Child &&
                parent.handle.promise().childId == id) {
                // Resuming the parent may grow or sweep m_running, so the id is copied first and
                // the loop is left right after.
                const std::uint64_t parentId = parent.id;
                Resume(parentId);
                break;
            }
    }
    Sweep();
}

void CoroutineScheduler::Step() {
    // A snapshot of ids, because resuming adds and removes entries. Sequences started during this
    // pass have already run to their first wait and are not visited until the next Step.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_running.size());
    for (const Running& r : m_running)
        if (!r.stopped) ids.push_back(r.id);
    for (std::uint64_t id : ids) {
        Running* r = FindById(id);
        if (!r || r->stopped) continue;
        if (!OwnerAlive(*r)) {
            MarkStopped(id);
            continue;
        }
        if (Ready(*r)) Resume(id);
    }
    Sweep();
}

void CoroutineScheduler::Sweep() {
    // Frames are only destroyed when no sequence is running, so a sequence that stops itself (or
    // destroys its owner) is never torn down under its own feet.
    if (m_resumeDepth > 0) return;
    std::vector<Coroutine::Handle> dead;
    auto it = std::remove_if(m_running.begin(), m_running.end(), [&](const Running& r) {
        if (r.stopped) dead.push_back(r.handle);
        return r.stopped;
    });
    // Entries leave the list before their frames are destroyed, since destroying a frame runs the
    // destructors of its locals, which may call back into the scheduler. remove_if keeps the order
    // of the rest, so the list stays sorted.
    m_running.erase(it, m_running.end());
    for (Coroutine::Handle h : dead) h.destroy();
}

CoroutineScheduler::Running* CoroutineScheduler::FindById(std::uint64_t id) {
    auto it = std::lower_bound(m_running.begin(), m_running.end(), id,
                               [](const Running& r, std::uint64_t value) { return r.id < value; });
    return it != m_running.end() && it->id == id ? &*it : nullptr;
}

const CoroutineScheduler::Running* CoroutineScheduler::FindById(std::uint64_t id) const {
    return const_cast<CoroutineScheduler*>(this)->FindById(id);
}

}  // namespace tt
