// The engine's one typed value: a float, a string, a 2-D or 3-D vector, an unsigned or signed
// 32-bit integer, a rectangle, or a (not owned) pointer to an entity or a component. Its change
// signal is created only when somebody asks for it; until then a change costs a null test.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/CL_Vec3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Entity;
class EntityComponent;
class VariantSignal;

// Type ids, shared by the list image and the variable file.
enum VariantType : uint32_t {
    kVariantUnset = 0,
    kVariantFloat = 1,
    kVariantString = 2,
    kVariantVector2 = 3,
    kVariantVector3 = 4,
    kVariantUint32 = 5,
    kVariantEntity = 6,
    kVariantComponent = 7,
    kVariantRect = 8,
    kVariantInt32 = 9,
};

// The fixed payload size of a type in both serial forms: 4 for float, unsigned and signed, 8 for
// a 2-D vector, 12 for a 3-D vector, 16 for a rectangle, 0 for every other id.
uint32_t VariantTypeDataSize(uint32_t type);

class Variant {
public:
    Variant() = default;
    // Copies type, pointer, value and string; the copy has no change signal and nothing emits.
    Variant(const Variant& other);
    // Copies type, pointer, value and string (never the signal), then emits this signal.
    Variant& operator=(const Variant& other);
    ~Variant();

    uint32_t GetType() const { return m_type; }

    // Each setter sets type and value, then emits the change signal, also for an equal value.
    void SetFloat(float value);
    void SetString(const std::string& value);
    void SetCString(const char* value);
    void SetVector2(const CL_Vec2<float>& value);
    void SetVector3(const CL_Vec3& value);
    void SetUint32(uint32_t value);
    void SetEntity(Entity* value);
    void SetComponent(EntityComponent* value);
    void SetRect(const CL_Rect<float>& value);
    void SetInt32(int32_t value);

    // Copies `other` through the setter of its type and then emits once more; an unset source
    // (or an unknown id) copies nothing and emits once.
    void Set(const Variant& other);

    // Takes type, pointer, value and string of `other` without emitting: for the few writers whose
    // change the variable's listeners must not hear (a component correcting its own variable).
    void SetQuietly(const Variant& other);

    // A fixed-size value from its little-endian serial bytes, VariantTypeDataSize(type) of them;
    // `type` must be one of the fixed-size types. Emits like the setters.
    void SetFixedSizeValue(uint32_t type, const uint8_t* bytes);
    // The value slot as serial bytes; VariantTypeDataSize(GetType()) of them are meaningful.
    const uint8_t* GetValueBytes() const { return m_value; }

    // Each getter first turns an unset Variant into its type with a zero value (emitting), then
    // returns the value slot as that type whatever the type is: a float read as unsigned gives the
    // float's bits.
    float GetFloat();
    CL_Vec2<float> GetVector2();
    CL_Vec3 GetVector3();
    uint32_t GetUint32();
    Entity* GetEntity();
    CL_Rect<float> GetRect();
    int32_t GetInt32();
    // Read as they stand, without conversion.
    const std::string& GetString() const { return m_string; }
    EntityComponent* GetComponent() const;

    // The change signal, created empty on the first call.
    VariantSignal* GetChangedSignal();

    // The text form: numbers and vectors as the number helpers write them, "An entity",
    // "A component", "Unknown" for unset.
    std::string Print() const;

    // Appends one variable-file record (type u32, name length u32 and bytes, payload; a string
    // payload is its u32 length and bytes). An unset Variant or a pointer writes nothing and logs a
    // warning; an empty string is written, so clearing a text setting survives a restart.
    bool Save(std::vector<uint8_t>& out, const std::string& name) const;

    // Sets this Variant to a value between `start` and `end` at progress t, shaped by the easing
    // kind (see EaseProgress). Floats, 2-D vectors, unsigned (channel by channel in colour mode)
    // and signed values blend; other types log an error and leave this Variant alone. An unset end
    // first becomes the zero of the start's type.
    void Interpolate(Variant* start, Variant* end, float t, int kind);

    // Back to a new Variant's state: unset, empty, and without its share of the change signal
    // (so the slots connected through it no longer hear this Variant). Emits nothing.
    void Reset();

private:
    void Emit();
    void SetValueBytes(uint32_t type, const void* value, size_t size);
    template <typename T>
    T ReadValue() const;
    // An unset Variant becomes `type` with a zero value, emitting.
    void ConvertIfUnset(uint32_t type);

    uint32_t m_type = kVariantUnset;
    void* m_pointer = nullptr;
    alignas(4) uint8_t m_value[16] = {};
    std::string m_string;
    std::shared_ptr<VariantSignal> m_sig;
};

Variant VariantFromFloat(float value);
Variant VariantFromString(const std::string& value);
Variant VariantFromVector2(const CL_Vec2<float>& value);
Variant VariantFromVector3(const CL_Vec3& value);
Variant VariantFromUint32(uint32_t value);
Variant VariantFromEntity(Entity* value);
Variant VariantFromComponent(EntityComponent* value);
Variant VariantFromRect(const CL_Rect<float>& value);
Variant VariantFromInt32(int32_t value);
