// The engine's typed value; see Variant.h.
#include "engine/core/Variant.h"

#include "engine/core/Easing.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"
#include "engine/core/VariantSignal.h"
#include "engine/util/LittleEndian.h"
#include "engine/util/MemSerialize.h"
#include "engine/util/NumberText.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

// The value slot is copied to and from the little-endian serial forms byte for byte.
static_assert(std::endian::native == std::endian::little);
// These sizes must equal what VariantTypeDataSize returns for the same types; padding in one of
// them would end up in the saved records and shift the fields.
static_assert(sizeof(CL_Vec2<float>) == 8 && sizeof(CL_Vec3) == 12 && sizeof(CL_Rect<float>) == 16);
// ReadValue and SetValueBytes move these types with memcpy, which is defined only for trivially
// copyable types.
static_assert(std::is_trivially_copyable_v<CL_Vec2<float>> &&
              std::is_trivially_copyable_v<CL_Vec3> &&
              std::is_trivially_copyable_v<CL_Rect<float>>);

// Save, SetFixedSizeValue and the variable file's reader all depend on this table, so a new
// fixed-size type needs its row here. Strings also give 0, which is why callers that accept them
// test for kVariantString separately.
uint32_t VariantTypeDataSize(uint32_t type)
{
    switch (type) {
    case kVariantFloat:
    case kVariantUint32:
    case kVariantInt32: return 4;
    case kVariantVector2: return 8;
    case kVariantVector3: return 12;
    case kVariantRect: return 16;
    default: return 0;
    }
}

Variant::Variant(const Variant& other)
    : m_type(other.m_type), m_pointer(other.m_pointer), m_string(other.m_string)
{
    std::memcpy(m_value, other.m_value, sizeof(m_value));
}

Variant& Variant::operator=(const Variant& other)
{
    // Self-assignment changes nothing in SetQuietly, but the signal below still fires.
    SetQuietly(other);
    Emit();
    return *this;
}

void Variant::SetQuietly(const Variant& other)
{
    if (this == &other)
        return;
    m_type = other.m_type;
    m_pointer = other.m_pointer;
    std::memcpy(m_value, other.m_value, sizeof(m_value));
    m_string = other.m_string;
}

Variant::~Variant() = default;

void Variant::Emit()
{
    if (m_sig)
        (*m_sig)(this);
}

// Common path of the fixed-size setters. It leaves m_string and m_pointer alone, so after
// SetString("a") and SetFloat(1) GetString still gives "a"; m_type tells which member is current.
void Variant::SetValueBytes(uint32_t type, const void* value, size_t size)
{
    // Staged, because the source may be this Variant's own slot (Set from itself).
    uint8_t staged[sizeof(m_value)] = {};
    // ConvertIfUnset passes null with size 0; skipping the copy leaves the staged bytes zero.
    if (size > 0)
        std::memcpy(staged, value, size);
    m_type = type;
    // The whole slot is written, so a float stored over a rectangle leaves zeros in bytes 4 to 15,
    // not remains of the old value.
    std::memcpy(m_value, staged, sizeof(m_value));
    Emit();
}

template <typename T>
T Variant::ReadValue() const
{
    static_assert(sizeof(T) <= sizeof(m_value));
    T value;
    // Copying the bytes out reinterprets them as T without breaking the aliasing rules; m_type is
    // not consulted.
    std::memcpy(&value, m_value, sizeof(T));
    return value;
}

void Variant::SetFloat(float value)
{
    SetValueBytes(kVariantFloat, &value, sizeof(value));
}

void Variant::SetVector2(const CL_Vec2<float>& value)
{
    SetValueBytes(kVariantVector2, &value, sizeof(value));
}

void Variant::SetVector3(const CL_Vec3& value)
{
    SetValueBytes(kVariantVector3, &value, sizeof(value));
}

void Variant::SetUint32(uint32_t value)
{
    SetValueBytes(kVariantUint32, &value, sizeof(value));
}

void Variant::SetRect(const CL_Rect<float>& value)
{
    SetValueBytes(kVariantRect, &value, sizeof(value));
}

void Variant::SetInt32(int32_t value)
{
    SetValueBytes(kVariantInt32, &value, sizeof(value));
}

void Variant::SetString(const std::string& value)
{
    // Type and text are both in place before Emit, so a listener that reads this Variant sees the
    // new value. The value slot keeps its old bytes.
    m_type = kVariantString;
    m_string = value;
    Emit();
}

void Variant::SetCString(const char* value)
{
    // Null is stored as an empty string; the type still becomes kVariantString.
    SetString(value != nullptr ? std::string(value) : std::string());
}

void Variant::SetEntity(Entity* value)
{
    m_type = kVariantEntity;
    m_pointer = value;
    Emit();
}

// Shares m_pointer with SetEntity, so m_type alone tells which class the pointer has; check it
// before using GetEntity or GetComponent.
void Variant::SetComponent(EntityComponent* value)
{
    m_type = kVariantComponent;
    m_pointer = value;
    Emit();
}

void Variant::SetFixedSizeValue(uint32_t type, const uint8_t* bytes)
{
    const uint32_t size = VariantTypeDataSize(type);
    // Unset, string, pointer and unknown ids have no fixed size: the call then changes nothing and
    // emits nothing.
    if (size == 0)
        return;
    SetValueBytes(type, bytes, size);
}

void Variant::Set(const Variant& other)
{
    switch (other.m_type) {
    case kVariantString: SetString(other.m_string); break;
    case kVariantEntity: SetEntity(static_cast<Entity*>(other.m_pointer)); break;
    case kVariantComponent: SetComponent(static_cast<EntityComponent*>(other.m_pointer)); break;
    case kVariantFloat:
    case kVariantVector2:
    case kVariantVector3:
    case kVariantUint32:
    case kVariantRect:
    case kVariantInt32: SetFixedSizeValue(other.m_type, other.m_value); break;
    default: break;
    }
    Emit();
}

// The new type sticks: GetFloat on an unset Variant makes it a float, and a later GetUint32 reads
// that slot without changing the type again.
void Variant::ConvertIfUnset(uint32_t type)
{
    if (m_type != kVariantUnset)
        return;
    m_pointer = nullptr;
    SetValueBytes(type, nullptr, 0);
}

float Variant::GetFloat()
{
    ConvertIfUnset(kVariantFloat);
    return ReadValue<float>();
}

CL_Vec2<float> Variant::GetVector2()
{
    ConvertIfUnset(kVariantVector2);
    return ReadValue<CL_Vec2<float>>();
}

CL_Vec3 Variant::GetVector3()
{
    ConvertIfUnset(kVariantVector3);
    return ReadValue<CL_Vec3>();
}

uint32_t Variant::GetUint32()
{
    ConvertIfUnset(kVariantUint32);
    return ReadValue<uint32_t>();
}

Entity* Variant::GetEntity()
{
    ConvertIfUnset(kVariantEntity);
    return static_cast<Entity*>(m_pointer);
}

CL_Rect<float> Variant::GetRect()
{
    ConvertIfUnset(kVariantRect);
    return ReadValue<CL_Rect<float>>();
}

int32_t Variant::GetInt32()
{
    ConvertIfUnset(kVariantInt32);
    return ReadValue<int32_t>();
}

EntityComponent* Variant::GetComponent() const
{
    return static_cast<EntityComponent*>(m_pointer);
}

VariantSignal* Variant::GetChangedSignal()
{
    // This Variant holds a share of the signal, and the caller gets a plain pointer: after Reset
    // or destruction it stays valid only if another owner holds a share.
    if (!m_sig)
        m_sig = std::make_shared<VariantSignal>();
    return m_sig.get();
}

std::string Variant::Print() const
{
    switch (m_type) {
    case kVariantFloat: return FloatToString(ReadValue<float>());
    case kVariantString: return m_string;
    case kVariantVector2: return Vec2ToString(ReadValue<CL_Vec2<float>>());
    case kVariantVector3: return Vec3ToString(ReadValue<CL_Vec3>());
    case kVariantUint32: return UIntToString(ReadValue<uint32_t>());
    case kVariantEntity: return "An entity";
    case kVariantComponent: return "A component";
    case kVariantRect: return RectToString(ReadValue<CL_Rect<float>>());
    case kVariantInt32: return LongToString(ReadValue<int32_t>());
    default: return "Unknown";
    }
}

bool Variant::Save(std::vector<uint8_t>& out, const std::string& name) const
{
    const uint32_t payloadSize = VariantTypeDataSize(m_type);
    // Checked before the first append, so a refused Variant leaves `out` untouched.
    if (m_type != kVariantString && payloadSize == 0) {
        LogMessage("Warning: Not going to save variant %s because it was never actually set a value",
                   name.c_str());
        return false;
    }
    // ReadRecord in VariantDB.cpp reads the fields in this same order. An int32 named "hp" takes 4
    // + 4 + 2 + 4 = 14 bytes.
    AppendU32LE(out, m_type);
    WriteStringU32(name, out);
    if (m_type == kVariantString)
        WriteStringU32(m_string, out);
    else
        out.insert(out.end(), m_value, m_value + payloadSize);
    return true;
}

namespace {

float Blend(float start, float end, float e)
{
    // Progress outside 0..1 carries on past the ends: from 10 to 20 at 1.5 gives 25.
    return start + (end - start) * e;
}

// Each 8-bit channel blended on its own; a channel pushed outside 0..255 by a progress beyond
// 0..1 is held at the edge instead of spilling into its neighbour.
uint32_t BlendColor(uint32_t start, uint32_t end, float e)
{
    uint32_t out = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto s = static_cast<float>((start >> shift) & 0xFF);
        const auto d = static_cast<float>((end >> shift) & 0xFF);
        // From 0 to 255, progress 0.5 gives 127.5 and stores 127; progress 1.2 gives 306 and is
        // held at 255.
        const int32_t channel = std::clamp(TruncateToInt(Blend(s, d, e)), 0, 255);
        out |= static_cast<uint32_t>(channel) << shift;
    }
    return out;
}

}  // namespace

void Variant::Interpolate(Variant* start, Variant* end, float t, int kind)
{
    const float e = EaseProgress(t, kind);
    // The start's type decides the blend, and the end's slot is read as that type without numeric
    // conversion, so both should hold the same type. An unset start lands in the error case.
    switch (start->GetType()) {
    case kVariantFloat: SetFloat(Blend(start->GetFloat(), end->GetFloat(), e)); return;
    case kVariantVector2: {
        // Both ends are copied out before the setter writes, so this Variant may itself be `start`
        // or `end`.
        const CL_Vec2<float> s = start->GetVector2();
        const CL_Vec2<float> d = end->GetVector2();
        SetVector2({Blend(s.x, d.x, e), Blend(s.y, d.y, e)});
        return;
    }
    case kVariantUint32: {
        const uint32_t s = start->GetUint32();
        const uint32_t d = end->GetUint32();
        if (IsColorInterpolation(kind)) {
            SetUint32(BlendColor(s, d, e));
            return;
        }
        const float value = Blend(static_cast<float>(s), static_cast<float>(d), e);
        // Going through int64_t keeps a negative result defined, and it then wraps modulo 2^32:
        // from 10 to 0 at 1.5 gives -5, stored as 4294967291.
        SetUint32(static_cast<uint32_t>(TruncateSaturating<int64_t>(value)));
        return;
    }
    case kVariantInt32: {
        const float value =
            Blend(static_cast<float>(start->GetInt32()), static_cast<float>(end->GetInt32()), e);
        // The fraction is dropped toward zero: from 0 to -5 at 0.5 gives -2.5, stored as -2.
        SetInt32(TruncateToInt(value));
        return;
    }
    default: LogError("Interpolate: Don't handle this combination yet"); return;
    }
}

void Variant::Reset()
{
    // The members are cleared directly because the setters would emit.
    m_type = kVariantUnset;
    m_pointer = nullptr;
    std::memset(m_value, 0, sizeof(m_value));
    m_string.clear();
    m_sig.reset();
}

namespace {

// The setter runs on a fresh Variant without a signal, so its Emit reaches nobody, and the
// returned value carries no signal either.
template <typename Setter>
Variant MakeVariant(Setter set)
{
    Variant v;
    set(v);
    return v;
}

}  // namespace

Variant VariantFromFloat(float value)
{
    return MakeVariant([&](Variant& v) { v.SetFloat(value); });
}

Variant VariantFromString(const std::string& value)
{
    return MakeVariant([&](Variant& v) { v.SetString(value); });
}

Variant VariantFromVector2(const CL_Vec2<float>& value)
{
    return MakeVariant([&](Variant& v) { v.SetVector2(value); });
}

Variant VariantFromVector3(const CL_Vec3& value)
{
    return MakeVariant([&](Variant& v) { v.SetVector3(value); });
}

Variant VariantFromUint32(uint32_t value)
{
    return MakeVariant([&](Variant& v) { v.SetUint32(value); });
}

Variant VariantFromEntity(Entity* value)
{
    return MakeVariant([&](Variant& v) { v.SetEntity(value); });
}

Variant VariantFromComponent(EntityComponent* value)
{
    return MakeVariant([&](Variant& v) { v.SetComponent(value); });
}

Variant VariantFromRect(const CL_Rect<float>& value)
{
    return MakeVariant([&](Variant& v) { v.SetRect(value); });
}

Variant VariantFromInt32(int32_t value)
{
    return MakeVariant([&](Variant& v) { v.SetInt32(value); });
}
