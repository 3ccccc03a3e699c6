// The game's publish/subscribe bus. Components subscribe handlers to event names when their scene
// starts; an emit runs every handler of that name at once, in subscription order, before it
// returns. Each event name also owns one stored payload that the emitter sets just before emitting
// and that outlives the emit until the next set for that name. Leaving a scene removes every
// subscription (StopAll) and discards every payload (DisposeAll), so a new scene starts clean.
//
// Delivery rules that handlers may rely on:
// - handlers may emit other events, or the same one again; the inner emit completes first;
// - a handler subscribed while its event is being delivered first runs on the next emit;
// - StopAll during a delivery ends every delivery in progress after the running handler returns
//   (the remaining handlers were removed); the removed handlers stay alive until then.
// Reading a payload that is missing or of another type is a mistake in the game's code: the getter
// returns a neutral value (0, 0.0f, false, "", nullptr, empty) and reports it once per event name.
#pragma once

#include "platform/events/Payload.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vortex {

class EventBus {
public:
    using Handler = std::function<void()>;
    using LogSink = std::function<void(std::string_view line)>;
    using EmitObserver = std::function<void(std::string_view name, const Payload* payloadOrNull)>;

    /// Starts with error lines going to standard error.
    EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // --- subscriptions and delivery ---

    /// Appends handler to the handlers of name; the same handler may serve several names.
    void Subscribe(std::string_view name, Handler handler);

    /// Runs every handler of name synchronously, in subscription order. Apart from the emit
    /// observer, nothing happens (and nothing is allocated) when nobody subscribed.
    void Emit(std::string_view name);

    /// Removes every subscription of every event; see the delivery rules above.
    void StopAll();

    /// Number of handlers subscribed to name.
    std::size_t SubscriberCount(std::string_view name) const;

    /// True while at least one emit is delivering.
    bool IsDelivering() const { return deliveryDepth_ > 0; }

    // --- payloads (one per event name, replaced by the next set for that name) ---

    /// Stores a single value under name.
    void SetValue(std::string_view name, PayloadValue value);

    /// Stores an ordered group of values under name, read back by position.
    void SetDataGroup(std::string_view name, std::initializer_list<PayloadValue> values);
    void SetDataGroup(std::string_view name, const std::vector<PayloadValue>& values);

    /// Stores (id, value) pairs under name, read back by id.
    void SetIndexedDataGroup(std::string_view name, std::initializer_list<IndexedValue> entries);

    /// Discards every stored payload. Payload references handed out earlier become invalid, but
    /// not before the emits in progress have returned.
    void DisposeAll();

    /// The payload stored under name, or nullptr when none is set. Valid until the next set for
    /// the same name or DisposeAll.
    const Payload* FindPayload(std::string_view name) const;

    // --- reading a single value; a float is read as int by truncation, an int as float ---

    /// The untyped single value (monostate when missing, reported).
    const PayloadValue& GetValue(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    /// Valid until the next set for the same name.
    std::string_view GetString(std::string_view name) const;
    Vector3 GetVector3(std::string_view name) const;
    GameObject* GetObject(std::string_view name) const;
    Component* GetComponent(std::string_view name) const;
    /// A list of scene objects stored as one value.
    const std::vector<GameObject*>& GetObjectList(std::string_view name) const;

    // --- reading a data group ---

    /// The ordered values (empty when missing, reported). Valid until the next set for the name.
    const std::vector<PayloadValue>& GetDataGroup(std::string_view name) const;
    int GetGroupInt(std::string_view name, std::size_t index) const;
    float GetGroupFloat(std::string_view name, std::size_t index) const;
    bool GetGroupBool(std::string_view name, std::size_t index) const;
    Vector3 GetGroupVector3(std::string_view name, std::size_t index) const;
    GameObject* GetGroupObject(std::string_view name, std::size_t index) const;
    Component* GetGroupComponent(std::string_view name, std::size_t index) const;

    // --- reading an indexed data group ---

    /// The value stored under id, or nullptr (not reported) when the name holds no indexed data
    /// group or the group has no such id.
    const PayloadValue* FindIndexed(std::string_view name, std::string_view id) const;
    int GetIndexedInt(std::string_view name, std::string_view id) const;
    float GetIndexedFloat(std::string_view name, std::string_view id) const;
    bool GetIndexedBool(std::string_view name, std::string_view id) const;
    std::string_view GetIndexedString(std::string_view name, std::string_view id) const;
    Vector3 GetIndexedVector3(std::string_view name, std::string_view id) const;
    GameObject* GetIndexedObject(std::string_view name, std::string_view id) const;

    // --- diagnostics ---

    /// Where reading errors go, one line each; an empty sink silences them.
    void SetLogSink(LogSink sink) { logSink_ = std::move(sink); }

    /// Called at the start of every emit, before any handler, with the payload stored under that
    /// name at that moment (nullptr when none). Used by the headless trace.
    void SetEmitObserver(EmitObserver observer) { emitObserver_ = std::move(observer); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    template <class T>
    using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    // A deque keeps references to its elements across push_back, so a handler that subscribes
    // to its own event while running does not move the handler that is executing.
    using HandlerList = std::deque<Handler>;

    // Where in a payload a value was read: the single value, a data-group position or an id.
    struct Place {
        static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
        std::size_t index = kNoIndex;
        std::string_view id;
    };
    class DeliveryScope;

    void EndDelivery();
    Payload& PayloadFor(std::string_view name);
    const Payload* PayloadOfForm(std::string_view name, PayloadForm form, std::string_view asked) const;
    const PayloadValue* SingleValue(std::string_view name) const;
    const PayloadValue* GroupEntry(std::string_view name, std::size_t index) const;
    const PayloadValue* IndexedEntry(std::string_view name, std::string_view id) const;
    void ReportOnce(std::string_view name, std::string_view problem) const;
    void ReportWrongType(std::string_view name, Place place, std::string_view asked,
                         const PayloadValue& held) const;

    /// The value converted to T, or T{} (reported) when it holds another type; T{} unreported
    /// when value is nullptr, whose problem was reported where it was looked up.
    template <class T>
    T Read(std::string_view name, Place place, const PayloadValue* value) const;

    NameMap<HandlerList> subscriptions_;
    NameMap<Payload> payloads_;
    // Subscriptions and payloads removed while a delivery runs; freed once the outermost emit
    // returns, so no running handler and no payload a handler is reading is destroyed under it.
    std::deque<NameMap<HandlerList>> retiredSubscriptions_;
    std::deque<NameMap<Payload>> retiredPayloads_;
    int deliveryDepth_ = 0;
    std::uint64_t stopGeneration_ = 0;

    LogSink logSink_;
    EmitObserver emitObserver_;
    mutable std::unordered_set<std::string, NameHash, std::equal_to<>> reportedNames_;
};

}  // namespace vortex
