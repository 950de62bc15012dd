// Pictures in a dialog; see DialogImages.h.
#include "source/dialogs/DialogImages.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/util/KeyValueText.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogButtonSwitching.h"
#include "source/dialogs/DialogMarkupNumbers.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The command of the image buttons and the fields of their frame grid and frame size.
constexpr std::string_view kImageButtonCommand = "add_image_button";
// Field positions within the command's line. They travel in a DialogNumberPlace to
// ReadDialogInteger, so they must follow the line's layout if its fields ever move.
constexpr uint8_t kImageButtonFramesField = 4;
constexpr uint8_t kImageButtonFrameSizeField = 5;

// `count` is the number of images in a row and `gap` the space between neighbours. `banner` marks
// a single image that is still scaled to the row's width, which a count of 1 alone would not do.
struct ImageRowLayout {
    int32_t count;
    float gap;
    bool banner;
};

// An unknown or empty layout gives one image per row at its own size. With a count of 1 the gap
// drops out of the width and position sums, so the banner's 20 has no effect.
ImageRowLayout ImageRowLayoutOf(const std::string& layout)
{
    if (layout == "3imageslayout")
        return {3, 20.0f, false};
    if (layout == "5imageslayout")
        return {5, 10.0f, false};
    if (layout == "bannerlayout")
        return {1, 20.0f, true};
    return {1, 0.0f, false};
}

// The numbers after "<key>:" split at ","; false when the key differs or a part is not a number. A
// dialog's field (`place` given: its command and field) reads them through the mark-up's number table.
bool DialogFieldNumbers(const std::string& field, const char* key, size_t count, const DialogNumberPlace* place,
                        std::vector<int32_t>* numbers)
{
    const size_t colon = field.find(':');
    if (colon == std::string::npos || field.substr(0, colon) != key)
        return false;
    const std::vector<std::string> parts = SplitString(field.substr(colon + 1), ",");
    if (parts.size() != count)
        return false;
    // All parts are tested before the first number is stored, so a refused field leaves `numbers`
    // as it was. Only digits and minus signs pass; "4, 2" fails on its space.
    for (const std::string& part : parts) {
        if (part.empty() || part.find_first_not_of("-0123456789") != std::string::npos)
            return false;
    }
    // The part's index goes along with the key, so each number of a field has its own place in the
    // table. Without a place the text is converted directly.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (place)
            numbers->push_back(ReadDialogInteger({place->command, place->field, key, static_cast<uint8_t>(i)}, parts[i]));
        else
            numbers->push_back(StringToInt(parts[i]));
    }
    return true;
}

}  // namespace

std::string DialogFilePath(const std::string& file)
{
    App* app = GetExistingApp();
    return app ? app->ResolveFilePath(file) : file;
}

bool ShowDialogPicture(Entity* image, const std::string& file)
{
    const std::string path = DialogFilePath(file);
    EntityComponent* overlay = image ? image->GetComponentByName("OverlayRender") : nullptr;
    if (path.empty() || !overlay) {
        if (image)
            image->TagForDeletion();
        return false;
    }
    // The resolved path is already the whole path on disk.
    overlay->GetVar("dontAddBasePath")->SetUint32(1);
    overlay->GetVar("fileName")->SetString(path);
    return true;
}

// "flag_frames:4,2,3,1" is accepted and shows the last of 8 frames; "flag_frames:4,2,4,0" is
// refused, because columns run from 0 to 3. `grid` is written only on success.
bool ParseDialogFrameGrid(const std::string& field, DialogFrameGrid* grid, const DialogNumberPlace* place)
{
    std::vector<int32_t> numbers;
    if (!DialogFieldNumbers(field, "flag_frames", 4, place, &numbers))
        return false;
    if (numbers[0] < 1 || numbers[1] < 1 || numbers[2] < 0 || numbers[3] < 0 || numbers[2] >= numbers[0] ||
        numbers[3] >= numbers[1])
        return false;
    *grid = {static_cast<uint32_t>(numbers[0]), static_cast<uint32_t>(numbers[1]), numbers[2], numbers[3]};
    return true;
}

// Both sizes must be at least 1, which also makes the casts to unsigned lossless. On false,
// `width` and `height` keep what the caller put there.
bool ParseDialogFrameSize(const std::string& field, uint32_t* width, uint32_t* height, const DialogNumberPlace* place)
{
    std::vector<int32_t> numbers;
    if (!DialogFieldNumbers(field, "flag_surfsize", 2, place, &numbers) || numbers[0] < 1 || numbers[1] < 1)
        return false;
    *width = static_cast<uint32_t>(numbers[0]);
    *height = static_cast<uint32_t>(numbers[1]);
    return true;
}

// The fractions count from `parentPos`: 0.5 of an area 600 wide with the parent at 20 puts the
// image at x 320. `cursor` may be null, and then nothing is moved.
void AddDialogImage(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& parentPos,
                    const CL_Vec2<float>& area, const std::string& file, float xFraction, float yFraction, float scale,
                    const std::string& options)
{
    if (!parent)
        return;
    Entity* image = CreateOverlayEntity(parent, "dialogImage", "", xFraction * area.x + parentPos.x,
                                        yFraction * area.y + parentPos.y);
    if (!ShowDialogPicture(image, file))
        return;
    // The caller's scale multiplies the one the new entity already has rather than replacing it.
    const CL_Vec2<float> base = image->GetVar("scale2d")->GetVector2();
    image->GetVar("scale2d")->SetVector2(base * scale);
    const KeyValueTable table = ParseKeyValueText(options, ';', ':');
    if (cursor && GetKeyValueWithDefault(table, "display", "") == "block")
        cursor->y += GetSize2DEntity(image).y * image->GetVar("scale2d")->GetVector2().y;
}

// The caller keeps the row's index and height between calls, and each call fills one slot. The
// cursor's y moves past the row only with its last image, so a row cut short leaves the cursor at
// its top with the height still pending.
Entity* AddDialogImageButton(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                             const std::string& file, const std::string& layout, const std::string& frames,
                             const std::string& frameSize, float offset, DialogImageRow row)
{
    if (!parent || !cursor || !row.index || !row.height)
        return nullptr;
    const ImageRowLayout rowLayout = ImageRowLayoutOf(layout);
    int32_t& index = *row.index;
    // The index may come from a row of another layout: 4 left by a row of five becomes 2 in a row
    // of three.
    index = std::clamp(index, 0, rowLayout.count - 1);
    if (index == 0)
        cursor->y += 5.0f;
    CL_Vec2<float> position{cursor->x + offset + 10.0f, cursor->y};
    Entity* image = CreateOverlayButtonEntity(parent, name.empty() ? "_image_" : "_button_" + name, "", position.x,
                                              position.y);
    // A refused picture returns before the index advances, so the next image takes this slot.
    if (!ShowDialogPicture(image, file))
        return nullptr;
    // The raw texts are stored on the entity even when the parsers below refuse them.
    image->GetVar("url")->SetString(frames);
    image->GetVar("urlPrompt")->SetString(frameSize);
    DialogFrameGrid grid;
    const DialogNumberPlace framesPlace{kImageButtonCommand, kImageButtonFramesField};
    // Only a field that starts with the key is logged as refused; an empty one simply means no
    // grid.
    if (ParseDialogFrameGrid(frames, &grid, &framesPlace))
        SetupAnimEntity(image, grid.across, grid.down, grid.frameX, grid.frameY);
    else if (StringStartsWith(frames, "flag_frames"))
        LogMessage("Dialog image %s: refusing the frame grid %s", name.c_str(), frames.c_str());
    uint32_t frameWidth = 0;
    uint32_t frameHeight = 0;
    const DialogNumberPlace sizePlace{kImageButtonCommand, kImageButtonFrameSizeField};
    if (ParseDialogFrameSize(frameSize, &frameWidth, &frameHeight, &sizePlace)) {
        if (EntityComponent* overlay = image->GetComponentByName("OverlayRender")) {
            VariantList size = VariantListFromTwo(VariantFromUint32(frameWidth), VariantFromUint32(frameHeight));
            overlay->GetFunction("SetupAnimBySize")->Call(&size);
        }
    } else if (StringStartsWith(frameSize, "flag_surfsize")) {
        LogMessage("Dialog image %s: refusing the frame size %s", name.c_str(), frameSize.c_str());
    }
    // Without a name there is nothing to report on a tap, so the image becomes a plain picture.
    if (name.empty())
        image->RemoveComponentByName("TouchHandler");
    // Read after the grid and frame size are set, because the scale below is worked out from this
    // width.
    const CL_Vec2<float> imageSize = GetSize2DEntity(image);
    if ((rowLayout.count > 1 || rowLayout.banner) && imageSize.x > 0.0f) {
        ClearTouchPaddingEntity(image);
        const float n = static_cast<float>(rowLayout.count);
        // The right margin, the left start and the gaps come off before dividing. With an area of
        // 600, a margin of 20, a start of 30 and three images 20 apart, each is (600 - 20 - 30 -
        // 40) / 3 = 170 wide. They start at 30, 220 and 410, and the last ends at 580.
        const float width = (area.x - MapXFrom1024(20.0f) - position.x - (n - 1.0f) * rowLayout.gap) / n;
        if (width > 0.0f) {
            // One factor for both axes keeps the proportions: a 200-wide image shrunk to 170 gets
            // 0.85.
            const float scale = width / imageSize.x;
            image->GetVar("scale2d")->SetVector2({scale, scale});
            position.x += (rowLayout.gap + width) * static_cast<float>(index);
            SetPos2DEntity(image, position);
        }
    }
    *row.height = std::max(*row.height, GetSize2DEntity(image).y);
    // The tallest image of the row decides how far the cursor drops; the height is then cleared so
    // it does not carry into the next row.
    if (index == rowLayout.count - 1) {
        cursor->y += *row.height;
        *row.height = 0.0f;
    }
    index = (index + 1) % rowLayout.count;
    image->GetFunction("OnButtonSelected")->sig_function.connect(1, &DialogButtonHandler);
    if (name == "noclick")
        KeepButtonsOff(image);
    return image;
}
