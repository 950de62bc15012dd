// The sweeps' shared parts; see NumberSweep.h.
#include "tests/support/game/NumberSweep.h"

#include "engine/core/Entity.h"
#include "engine/core/VariantDB.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/WorldCamera.h"
#include "source/world/WorldNpcList.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/engine/MemoryLimit.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define BRAMBLIA_SWEEP_DEATH_CALLBACK 1
#endif
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

namespace testsupport {

namespace {

class ListingVisitor : public FieldVisitor {
public:
    void Visit(const VisitedField& field) override { fields.push_back(field); }

    std::vector<VisitedField> fields;
};

const char* KindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::kI8: return "i8";
    case FieldKind::kU8: return "u8";
    case FieldKind::kI16: return "i16";
    case FieldKind::kU16: return "u16";
    case FieldKind::kI32: return "i32";
    case FieldKind::kU32: return "u32";
    case FieldKind::kI64: return "i64";
    case FieldKind::kU64: return "u64";
    case FieldKind::kF32: return "f32";
    case FieldKind::kF64: return "f64";
    case FieldKind::kTextLength: return "text length";
    }
    return "?";
}

// The field and value a sweep sends now, for the report of a sanitizer that stops the process.
std::string& SweptNow()
{
    static std::string now;
    return now;
}

#ifdef BRAMBLIA_SWEEP_DEATH_CALLBACK
void ReportSweptNow() { std::fprintf(stderr, "The sweep was sending: %s\n", SweptNow().c_str()); }
#endif

void NoteSweptNow(const std::string& what, FieldKind kind, const std::vector<uint8_t>& image)
{
#ifdef BRAMBLIA_SWEEP_DEATH_CALLBACK
    static const bool installed = [] {
        __sanitizer_set_death_callback(&ReportSweptNow);
        return true;
    }();
    (void)installed;
#endif
    SweptNow() = what + " = " + DescribeSweptBytes(kind, image);
}

}  // namespace

std::vector<VisitedField> VisitFields(const std::function<void()>& measure)
{
    ListingVisitor visitor;
    ScopedFieldVisitor installed(&visitor);
    measure();
    return visitor.fields;
}

WrittenRecord WriteRecord(const std::function<bool(uint8_t*, int, int*)>& serialize)
{
    WrittenRecord written;
    int size = 0;
    written.fields = VisitFields([&] { EXPECT_TRUE(serialize(nullptr, 0, &size)) << "the record measured"; });
    written.bytes.resize(static_cast<size_t>(size));
    int offset = 0;
    EXPECT_TRUE(serialize(written.bytes.data(), size, &offset)) << "the record written";
    EXPECT_EQ(offset, size) << "the record written in as many bytes as it measured";
    return written;
}

void CarryExtra(ZezuUpdatePacket& record, const std::vector<uint8_t>& extra)
{
    record.flags |= kZezuFlagExtraData;
    record.extraDataLength = static_cast<uint32_t>(extra.size());
}

std::vector<VisitedField> FirstOfEachPlace(const std::vector<VisitedField>& fields, size_t perPlace)
{
    std::map<std::pair<std::string, int>, size_t> seen;
    std::vector<VisitedField> kept;
    for (const VisitedField& field : fields) {
        if (seen[{field.where.file, field.where.line}]++ < perPlace)
            kept.push_back(field);
    }
    return kept;
}

std::string DescribeSweptBytes(FieldKind kind, const std::vector<uint8_t>& bytes)
{
    std::ostringstream out;
    if (kind == FieldKind::kF32) {
        float value = 0.0f;
        std::memcpy(&value, bytes.data(), sizeof(value));
        out << value;
    } else if (kind == FieldKind::kF64) {
        double value = 0.0;
        std::memcpy(&value, bytes.data(), sizeof(value));
        out << value;
    } else {
        uint64_t value = 0;
        std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof(value)));
        out << "0x" << std::hex << value;
    }
    return out.str();
}

std::string DescribeField(const VisitedField& field)
{
    std::string file = field.where.file;
    if (const size_t slash = file.rfind('/'); slash != std::string::npos)
        file = file.substr(slash + 1);
    return file + ":" + std::to_string(field.where.line) + " " + KindName(field.kind) + " at +" +
           std::to_string(field.offset);
}

void PutBytes(std::vector<uint8_t>& bytes, size_t offset, const std::vector<uint8_t>& value)
{
    if (offset + value.size() <= bytes.size())
        std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

::testing::AssertionResult ClientStateIsUsable(GameLogicComponent* logic)
{
    if (!logic)
        return ::testing::AssertionSuccess();
    const auto finite = [](CL_Vec2<float> v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (NetAvatar* local = logic->GetLocalPlayer(); local && !finite(local->m_pos))
        return ::testing::AssertionFailure() << "the local player stands at " << local->m_pos.x << ", "
                                             << local->m_pos.y;
    for (const WorldNpc& npc : GetWorldNpcList()->GetRecords()) {
        if (!finite(npc.pos) || !finite(npc.target) || !std::isfinite(npc.speed))
            return ::testing::AssertionFailure() << "world NPC " << int{npc.npcID} << " stands at " << npc.pos.x << ", "
                                                 << npc.pos.y << " for " << npc.target.x << ", " << npc.target.y
                                                 << " at the speed " << npc.speed;
    }
    if (WorldRenderer* renderer = logic->GetWorldRenderer()) {
        const WorldCamera& camera = *renderer->GetCamera();
        if (!finite(camera.GetPos()))
            return ::testing::AssertionFailure() << "the camera stands at " << camera.GetPos().x << ", "
                                                 << camera.GetPos().y;
        const CL_Vec2<float> zoom = camera.GetZoom();
        if (!finite(zoom) || zoom.x <= 0.0f || zoom.y <= 0.0f)
            return ::testing::AssertionFailure() << "the camera's zoom is " << zoom.x << ", " << zoom.y;
    }
    return ::testing::AssertionSuccess();
}

std::string SweptText(FieldKind kind, const std::vector<uint8_t>& image)
{
    if (kind == FieldKind::kF32 || kind == FieldKind::kF64) {
        std::ostringstream out;
        out << SweptFloat(image);
        return out.str();
    }
    return std::to_string(SweptInteger(kind, image));
}

int64_t SweptInteger(FieldKind kind, const std::vector<uint8_t>& image)
{
    uint64_t bits = 0;
    std::memcpy(&bits, image.data(), std::min(image.size(), sizeof(bits)));
    switch (kind) {
    case FieldKind::kI8: return static_cast<int8_t>(bits);
    case FieldKind::kI16: return static_cast<int16_t>(bits);
    case FieldKind::kI32: return static_cast<int32_t>(bits);
    case FieldKind::kI64: return static_cast<int64_t>(bits);
    default: return static_cast<int64_t>(bits);
    }
}

float SweptFloat(const std::vector<uint8_t>& image)
{
    if (image.size() == sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, image.data(), sizeof(value));
        return static_cast<float>(value);
    }
    float value = 0.0f;
    std::memcpy(&value, image.data(), std::min(image.size(), sizeof(value)));
    return value;
}

::testing::AssertionResult FieldSweep::Sweep(const std::string& what, FieldKind kind,
                                             const std::function<void(const std::vector<uint8_t>&)>& send)
{
    // The client's state is checked after every value, as the next may put right what one broke.
    std::string unusable;
    for (const std::vector<uint8_t>& image : SweptBytes(kind)) {
        NoteSweptNow(what, kind, image);
        send(image);
        m_client.frame();
        if (::testing::AssertionResult usable = ClientStateIsUsable(m_client.logic()); !usable && unusable.empty())
            unusable = DescribeSweptBytes(kind, image) + ": " + usable.message();
    }
    if (!unusable.empty()) {
        ++m_count;
        return ::testing::AssertionFailure() << what << " = " << unusable;
    }
    return CheckAfter(what);
}

::testing::AssertionResult FieldSweep::SweepOther(const std::string& what, const std::function<void()>& send)
{
    SweptNow() = what;
    send();
    m_client.frame();
    return CheckAfter(what);
}

::testing::AssertionResult FieldSweep::CheckAfter(const std::string& what)
{
    ++m_count;
    const auto failed = [&](const ::testing::AssertionResult& result) {
        return ::testing::AssertionFailure() << what << ": " << result.message();
    };
    if (!UnderAddressSanitizer() && !m_client.answersPing())
        return ::testing::AssertionFailure() << what << ": the ping after it was never answered";
    if (::testing::AssertionResult whole = m_client.treeIsWhole(); !whole)
        return failed(whole);
    if (::testing::AssertionResult usable = ClientStateIsUsable(m_client.logic()); !usable)
        return failed(usable);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FieldSweep::Finish()
{
    if (!m_client.answersPing())
        return ::testing::AssertionFailure() << "the ping after the last field was never answered";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
