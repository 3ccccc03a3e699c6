/*
 * Delivers named events to their subscribers and keeps one payload per name, which handlers read
 * back by type. Setting a payload and emitting are separate steps, so a sender sets the payload
 * first. The typed getters first locate a value, then pass it to Read, which converts or falls
 * back to a default, and failures on that path are reported once per name. Clearing during a
 * delivery moves the old tables aside until the outermost emit returns, so running handlers and
 * the references they hold stay valid.
 */
#include "platform/events/EventBus.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>

namespace vortex {

namespace {

// Getters that return a reference hand out these when there is nothing to read, so callers need no
// null check and the reference never dangles.
const PayloadValue kNoValue{};
const std::vector<PayloadValue> kNoGroup{};
const std::vector<GameObject*> kNoObjects{};

// The alternative a value of type T is read from.
template <class T>
struct StoredAs {
    using type = T;
};
// Text is held as std::string but read as a view, so the lookup has to ask for the held type.
template <>
struct StoredAs<std::string_view> {
    using type = std::string;
};

// The assertion in the last branch turns a Read of an unsupported type into a build error instead
// of a wrong name in the log.
template <class T>
constexpr std::string_view TypeNameOf() {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, std::string_view>) return "string";
    else if constexpr (std::is_same_v<T, Vector3>) return "3-vector";
    else if constexpr (std::is_same_v<T, GameObject*>) return "scene object";
    else {
        static_assert(std::is_same_v<T, Component*>, "no reader for this type");
        return "component";
    }
}

// A float read as an int truncates toward zero; values outside the int range saturate and NaN
// reads as 0, so a bad number can never turn into undefined behaviour.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // The upper bound is 2 to the power 31, which a float holds exactly while INT_MAX it does not.
    // The lower bound itself fits an int, so only values below it saturate. In between, -2.7 gives
    // -2.
    if (value >= 2147483648.0f) return INT_MAX;
    if (value < -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

EventBus::EventBus()
    : logSink_([](std::string_view line) {
          // A view need not end in a zero byte, so its length is passed along with the pointer.
          std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
      }) {}

// ---------------------------------------------------------------- subscriptions and delivery

void EventBus::Subscribe(std::string_view name, Handler handler) {
    // Calling an empty std::function throws, so one is refused here rather than failing later in
    // the middle of an emit.
    if (!handler) {
        ReportOnce(name, "subscribed with an empty handler; ignored");
        return;
    }
    // Looked up by view first, so a key string is built only for the first subscriber of a name.
    auto it = subscriptions_.find(name);
    if (it == subscriptions_.end()) it = subscriptions_.try_emplace(std::string(name)).first;
    it->second.push_back(std::move(handler));
}

// Counts one delivery level for as long as it lives, even if a handler leaves by an exception.
class EventBus::DeliveryScope {
public:
    explicit DeliveryScope(EventBus& bus) : bus_(bus) { ++bus_.deliveryDepth_; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
    ~DeliveryScope() { bus_.EndDelivery(); }

private:
    EventBus& bus_;
};

void EventBus::Emit(std::string_view name) {
    // Opened before the observer runs, so tables that the observer clears are set aside too, and
    // the payload pointer it was given stays valid.
    const DeliveryScope scope(*this);
    if (emitObserver_) emitObserver_(name, FindPayload(name));

    // Remembered to notice a StopAll made by a handler. One made by the observer has already
    // emptied the table, so the lookup below finds nothing.
    const std::uint64_t generation = stopGeneration_;
    const auto it = subscriptions_.find(name);
    if (it == subscriptions_.end()) return;
    HandlerList& handlers = it->second;
    // Handlers added during this delivery wait for the next emit. After StopAll the list lives
    // on among the retired subscriptions until the outermost emit returns, so indexing it stays
    // valid, but nothing more of it runs.
    const std::size_t count = handlers.size();
    // With three handlers of which the second calls StopAll, the third does not run. One that
    // subscribes a fourth still leaves the count at three.
    for (std::size_t i = 0; i < count && generation == stopGeneration_; ++i) handlers[i]();
}

void EventBus::EndDelivery() {
    // Only the outermost emit goes on: when a handler emits in turn, the depth falls from 2 to 1
    // here and the retired tables must stay, since the outer loop may still be using one.
    if (--deliveryDepth_ > 0) return;
    if (retiredSubscriptions_.empty() && retiredPayloads_.empty()) return;
    // Moved out first: a destructor of a retired handler may itself use the bus.
    std::deque<NameMap<HandlerList>> subscriptions;
    std::deque<NameMap<Payload>> payloads;
    subscriptions.swap(retiredSubscriptions_);
    payloads.swap(retiredPayloads_);
}

void EventBus::StopAll() {
    // Every running emit, nested ones included, compares its own copy with this number, so one
    // step ends all their loops.
    ++stopGeneration_;
    if (deliveryDepth_ > 0) {
        // Swapping leaves the handler lists where they are in memory, and adding to the end of a
        // deque does not move earlier entries, so a second StopAll in the same delivery is fine as
        // well. The live table is now empty, and handlers subscribed from here on belong to the
        // next generation.
        retiredSubscriptions_.emplace_back();
        retiredSubscriptions_.back().swap(subscriptions_);
    } else {
        subscriptions_.clear();
    }
}

std::size_t EventBus::SubscriberCount(std::string_view name) const {
    const auto it = subscriptions_.find(name);
    return it == subscriptions_.end() ? 0 : it->second.size();
}

// ---------------------------------------------------------------- payloads

Payload& EventBus::PayloadFor(std::string_view name) {
    // Setting the same name again reuses its entry, so a name has one payload at a time and the
    // last one set is what readers get.
    auto it = payloads_.find(name);
    if (it == payloads_.end()) it = payloads_.try_emplace(std::string(name)).first;
    return it->second;
}

void EventBus::SetValue(std::string_view name, PayloadValue value) {
    PayloadFor(name).AssignValue(std::move(value));
}

void EventBus::SetDataGroup(std::string_view name, std::initializer_list<PayloadValue> values) {
    PayloadFor(name).AssignDataGroup(std::span<const PayloadValue>(values.begin(), values.size()));
}

void EventBus::SetDataGroup(std::string_view name, const std::vector<PayloadValue>& values) {
    PayloadFor(name).AssignDataGroup(values);
}

void EventBus::SetIndexedDataGroup(std::string_view name,
                                   std::initializer_list<IndexedValue> entries) {
    PayloadFor(name).AssignIndexedDataGroup(
        std::span<const IndexedValue>(entries.begin(), entries.size()));
}

void EventBus::DisposeAll() {
    if (deliveryDepth_ > 0) {
        // A handler may still hold a view or reference into its payload, so the table outlives the
        // delivery. New reads already find nothing.
        retiredPayloads_.emplace_back();
        retiredPayloads_.back().swap(payloads_);
    } else {
        payloads_.clear();
    }
    // A new scene gets its own reports.
    reportedNames_.clear();
}

const Payload* EventBus::FindPayload(std::string_view name) const {
    const auto it = payloads_.find(name);
    return it == payloads_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- reading

const Payload* EventBus::PayloadOfForm(std::string_view name, PayloadForm form,
                                       std::string_view asked) const {
    // Both failures are reported here and give null, so callers pass the null on without a report
    // of their own. Reading a data group with GetInt, for example, logs the mismatch and returns
    // 0.
    const Payload* payload = FindPayload(name);
    if (payload == nullptr) {
        ReportOnce(name, std::string("read as ").append(asked).append(" before any payload was set"));
        return nullptr;
    }
    if (payload->Form() != form) {
        ReportOnce(name, std::string("read as ")
                             .append(asked)
                             .append(", but its payload is a ")
                             .append(PayloadFormName(payload->Form())));
        return nullptr;
    }
    return payload;
}

const PayloadValue* EventBus::SingleValue(std::string_view name) const {
    const Payload* payload = PayloadOfForm(name, PayloadForm::Value, "a single value");
    return payload == nullptr ? nullptr : &payload->Value();
}

const PayloadValue* EventBus::GroupEntry(std::string_view name, std::size_t index) const {
    const Payload* payload = PayloadOfForm(name, PayloadForm::DataGroup, "a data group");
    if (payload == nullptr) return nullptr;
    const std::vector<PayloadValue>& group = payload->DataGroup();
    // The index is unsigned, so one test covers the range: in a group of 3, index 2 is the last
    // valid one, and a negative number converted by the caller is far too large.
    if (index >= group.size()) {
        ReportOnce(name, "data group read at [" + std::to_string(index) + "], but it holds " +
                             std::to_string(group.size()) + " values");
        return nullptr;
    }
    return &group[index];
}

const PayloadValue* EventBus::IndexedEntry(std::string_view name, std::string_view id) const {
    const Payload* payload =
        PayloadOfForm(name, PayloadForm::IndexedDataGroup, "an indexed data group");
    if (payload == nullptr) return nullptr;
    const PayloadValue* value = payload->FindIndexed(id);
    if (value == nullptr) {
        ReportOnce(name, std::string("indexed data group has no id \"").append(id).append("\""));
    }
    return value;
}

void EventBus::ReportOnce(std::string_view name, std::string_view problem) const {
    // The name alone decides, not the problem: after a wrong type is logged for an event, a later
    // bad index on it stays silent until DisposeAll. This keeps a reader that runs each frame from
    // flooding the log.
    if (reportedNames_.find(name) != reportedNames_.end()) return;
    reportedNames_.emplace(name);
    if (!logSink_) return;
    std::string line = "EventBus: event \"";
    line.append(name).append("\" ").append(problem);
    logSink_(line);
}

void EventBus::ReportWrongType(std::string_view name, Place place, std::string_view asked,
                               const PayloadValue& held) const {
    std::string problem;
    // Says where in the payload the value sat: a group read starts with "[2] ", an indexed one
    // with the id in quotes, and a single value with neither.
    if (place.index != Place::kNoIndex) {
        problem.append("[").append(std::to_string(place.index)).append("] ");
    } else if (!place.id.empty()) {
        problem.append("id \"").append(place.id).append("\" ");
    }
    problem.append("read as ").append(asked).append(", but it holds ").append(PayloadTypeName(held));
    ReportOnce(name, problem);
}

template <class T>
T EventBus::Read(std::string_view name, Place place, const PayloadValue* value) const {
    // Silent, because whatever looked the value up has already reported why it is missing.
    if (value == nullptr) return T{};
    // The exact type comes first; after that only int and float convert into each other. A held
    // 2.9 read as int gives 2 and a held 3 read as float gives 3.0, but a bool read as int is
    // reported and gives 0.
    if (const auto* exact = std::get_if<typename StoredAs<T>::type>(value)) return T(*exact);
    if constexpr (std::is_same_v<T, int>) {
        if (const float* real = std::get_if<float>(value)) return TruncateToInt(*real);
    }
    if constexpr (std::is_same_v<T, float>) {
        if (const int* whole = std::get_if<int>(value)) return static_cast<float>(*whole);
    }
    ReportWrongType(name, place, TypeNameOf<T>(), *value);
    return T{};
}

const PayloadValue& EventBus::GetValue(std::string_view name) const {
    const PayloadValue* value = SingleValue(name);
    return value == nullptr ? kNoValue : *value;
}

int EventBus::GetInt(std::string_view name) const {
    return Read<int>(name, {}, SingleValue(name));
}

float EventBus::GetFloat(std::string_view name) const {
    return Read<float>(name, {}, SingleValue(name));
}

bool EventBus::GetBool(std::string_view name) const {
    return Read<bool>(name, {}, SingleValue(name));
}

// The view points into the stored string and is not a copy, so a handler that needs the text
// beyond the payload's life must copy it.
std::string_view EventBus::GetString(std::string_view name) const {
    return Read<std::string_view>(name, {}, SingleValue(name));
}

Vector3 EventBus::GetVector3(std::string_view name) const {
    return Read<Vector3>(name, {}, SingleValue(name));
}

GameObject* EventBus::GetObject(std::string_view name) const {
    return Read<GameObject*>(name, {}, SingleValue(name));
}

Component* EventBus::GetComponent(std::string_view name) const {
    return Read<Component*>(name, {}, SingleValue(name));
}

// Does not go through Read, which returns by value and would copy the whole list. The reference
// belongs to the payload, so replacing that payload can invalidate it.
const std::vector<GameObject*>& EventBus::GetObjectList(std::string_view name) const {
    const PayloadValue* value = SingleValue(name);
    if (value == nullptr) return kNoObjects;
    if (const auto* objects = std::get_if<std::vector<GameObject*>>(value)) return *objects;
    ReportWrongType(name, {}, "list of scene objects", *value);
    return kNoObjects;
}

const std::vector<PayloadValue>& EventBus::GetDataGroup(std::string_view name) const {
    const Payload* payload = PayloadOfForm(name, PayloadForm::DataGroup, "a data group");
    return payload == nullptr ? kNoGroup : payload->DataGroup();
}

int EventBus::GetGroupInt(std::string_view name, std::size_t index) const {
    // The index is passed twice: GroupEntry uses it to find the value, and the place only serves
    // to name it in a wrong type report.
    return Read<int>(name, {index, {}}, GroupEntry(name, index));
}

float EventBus::GetGroupFloat(std::string_view name, std::size_t index) const {
    return Read<float>(name, {index, {}}, GroupEntry(name, index));
}

bool EventBus::GetGroupBool(std::string_view name, std::size_t index) const {
    return Read<bool>(name, {index, {}}, GroupEntry(name, index));
}

Vector3 EventBus::GetGroupVector3(std::string_view name, std::size_t index) const {
    return Read<Vector3>(name, {index, {}}, GroupEntry(name, index));
}

GameObject* EventBus::GetGroupObject(std::string_view name, std::size_t index) const {
    return Read<GameObject*>(name, {index, {}}, GroupEntry(name, index));
}

Component* EventBus::GetGroupComponent(std::string_view name, std::size_t index) const {
    return Read<Component*>(name, {index, {}}, GroupEntry(name, index));
}

// The quiet lookup: a missing payload or id gives null with no report, so optional entries can be
// tested here before using the getters below, which do report.
const PayloadValue* EventBus::FindIndexed(std::string_view name, std::string_view id) const {
    const Payload* payload = FindPayload(name);
    return payload == nullptr ? nullptr : payload->FindIndexed(id);
}

int EventBus::GetIndexedInt(std::string_view name, std::string_view id) const {
    // kNoIndex marks the place as an id, so a wrong type report names the id instead of a
    // position.
    return Read<int>(name, {Place::kNoIndex, id}, IndexedEntry(name, id));
}

float EventBus::GetIndexedFloat(std::string_view name, std::string_view id) const {
    return Read<float>(name, {Place::kNoIndex, id}, IndexedEntry(name, id));
}

bool EventBus::GetIndexedBool(std::string_view name, std::string_view id) const {
    return Read<bool>(name, {Place::kNoIndex, id}, IndexedEntry(name, id));
}

std::string_view EventBus::GetIndexedString(std::string_view name, std::string_view id) const {
    return Read<std::string_view>(name, {Place::kNoIndex, id}, IndexedEntry(name, id));
}

Vector3 EventBus::GetIndexedVector3(std::string_view name, std::string_view id) const {
    return Read<Vector3>(name, {Place::kNoIndex, id}, IndexedEntry(name, id));
}

GameObject* EventBus::GetIndexedObject(std::string_view name, std::string_view id) const {
    return Read<GameObject*>(name, {Place::kNoIndex, id}, IndexedEntry(name, id));
}

}  // namespace vortex
