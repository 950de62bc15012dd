// Composite widget creators; see CompositeWidgets.h.
#include "engine/gui/CompositeWidgets.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/SliderComponent.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"

namespace {

// Assembles widgets from several entities with the basic creators and property setters, then wires
// them to static handlers of the shared GUI group. Sizes are read back from the entities between
// the steps, so the order of the setter calls decides the layout. The checkbox and the slider knob
// are overlay buttons, while the text box lives in the child entity of a new scroll area. Which
// entity is returned differs by widget: the box, the inner text, or for the slider its component.
constexpr const char* kCheckboxImage = "interface/checkbox.hxtex";
constexpr float kCheckboxPadding = 5.0f;
constexpr const char* kDefaultSliderName = "SliderEnt";
constexpr float kTrackHeight = 3.0f;
constexpr float kCaptionGap = 15.0f;
constexpr float kSmallKnobScale = 0.7f;

// A static handler carries no object pointer and has to learn from the argument list which entity
// it serves; this is why the resize call further down passes the scroll area along.
void ConnectStatic(Entity* entity, const char* functionName, StaticFunction handler)
{
    entity->GetFunction(functionName)->sig_function.connect(kGuiHandlerGroup, handler);
}

}  // namespace

Entity* CreateCheckboxEntity(Entity* parent, const std::string& name, const std::string& labelText, float x,
                             float y, bool checked, uint32_t font, float fontScale, bool plain, const std::string&,
                             int32_t, const std::string&)
{
    ResourceManager* resources = GetResourceManager();
    // A missing image is only logged. Creation goes on, and the result depends on whether the box
    // entity could be made.
    if (SurfaceAnim* image = resources ? resources->GetSurfaceAnim(kCheckboxImage) : nullptr)
        image->SetSmoothing(false);
    else
        LogError("Um, the couldn't be loaded.  Rebuild resources?  Filename is hardcoded to be "
                 "interface/checkbox.hxtex right now.");

    Entity* box = plain ? CreateOverlayEntity(parent, name, kCheckboxImage, x, y)
                        : CreateOverlayButtonEntity(parent, name, kCheckboxImage, x, y);
    if (!box)
        return nullptr;
    box->SetKindTag(kEntityKindCheckBox);
    // The split into two frames comes before the scaling, because SetScaleBySizeEntity works from
    // the size2d the entity has at that moment.
    SetupAnimEntity(box, 2, 1, -1, -1);
    box->GetVar("checked")->SetUint32(checked ? 1 : 0);
    SetTouchPaddingEntity(box, {0.0f, 0.0f, 0.0f, 0.0f});
    SetTouchPaddingEntity(box, {kCheckboxPadding, kCheckboxPadding, kCheckboxPadding, kCheckboxPadding});
    const HXFont* labelFont = GetGuiFont(font);
    // With no font the height is 0, so the box is scaled to nothing. With a capital 12 high the
    // box becomes 24 x 24: a frame 32 wide at scale 1 ends at scale 0.75.
    const float capital = labelFont ? labelFont->MeasureText("W", fontScale).y : 0.0f;
    CL_Vec2<float> boxSize(2.0f * capital, 2.0f * capital);
    SetScaleBySizeEntity(box, &boxSize, false, false);
    // "checked" above holds the state; a box that starts checked also needs its picture moved on
    // from the unchecked frame.
    if (checked)
        AnimateOverlayFramesEntity(box, 0, 1, 0);
    if (!plain)
        ConnectStatic(box, "OnButtonSelected", &OnCheckboxButtonSelected);

    // Read after the scaling, so the label starts right of the box as it is shown, and before
    // size2d is widened for the label below.
    const CL_Vec2<float> size = GetSize2DEntity(box);
    Entity* label = CreateTextLabelEntity(box, name + "_text", size.x + MapXFrom480(8.0f), MapYFrom320(3.0f), labelText);
    SetupTextEntity(label, font, fontScale);
    const CL_Vec2<float> labelSize = GetSize2DEntity(label);
    // Both sizes are added on both axes: a 24 x 24 box with a 100 x 20 label gives 124 x 44. From
    // here on size2d is no longer the size of the picture, so a later SetScaleBySizeEntity would
    // compute from the sum.
    SetSize2DEntity(box, {size.x + labelSize.x, size.y + labelSize.y});
    return box;
}

// The result is the inner text box, not the scroll area. A caller that wants to move or remove the
// whole widget has to go up through the parents to the scroll entity.
Entity* CreateScrollingTextBoxEntity(Entity* parent, const std::string& name, const CL_Vec2<float>& pos,
                                     const CL_Vec2<float>& size, const std::string& text, float fontScale,
                                     uint32_t textAlignment, const std::string&, int32_t, const std::string&)
{
    if (!parent)
        return nullptr;
    ScrollParams params;
    params.pos = pos;
    params.size = size;
    params.fingerTracking = true;
    auto* scroll = static_cast<Scroll*>(parent->AddEntity(new Scroll(&params)));
    if (!scroll)
        return nullptr;
    Entity* textBox = CreateTextBoxEntity(scroll->GetScrollChild(), name, {0.0f, 0.0f}, size - MapFrom480x320(2.0f, 10.0f),
                                          text, fontScale, textAlignment);
    if (!textBox) {
        // Takes the empty scroll area out again, so that a failed call leaves no bare area under
        // the parent.
        parent->RemoveEntityByAddress(scroll);
        return nullptr;
    }
    ConnectStatic(scroll, "ResizeScrollBounds", &ResizeScrollBounds);
    const VariantList resize = VariantListFromOne(VariantFromEntity(scroll));
    // The first fit of the limits is queued 1 ms ahead instead of being made here; the handler has
    // to be connected before it is delivered. Later changes of the text's size arrive through
    // "OnSizeChanged".
    GetMessageManager()->CallEntityFunction(scroll, 1, "ResizeScrollBounds", &resize, GetTiming());
    ConnectStatic(textBox, "OnSizeChanged", &OnScrollChildSizeChanged);
    return textBox;
}

SliderComponent* CreateSliderEntity(Entity* parent, float x, float y, float width, const std::string& buttonFileName,
                                    const std::string& leftText, const std::string& middleText,
                                    const std::string& rightText, const std::string&, int32_t, const std::string&,
                                    const std::string& baseName)
{
    if (!parent)
        return nullptr;
    const std::string base = baseName.empty() ? kDefaultSliderName : baseName;
    Entity* track = CreateRectEntity(parent, CL_Rect<float>(x, y, x + width, y + kTrackHeight), 0xFFFFFFFF, 0);
    if (!track)
        return nullptr;
    track->SetName(base + "sliderBackground");

    const HXFont* font = GetGuiFont(0);
    // Captions stand one text line plus the gap above the track: with y 100, a line height of 20
    // and a gap of 15 they are placed at 65.
    const float captionY = y - ((font ? font->GetLineHeight(1.0f) : 0.0f) + ScaleForLargeScreen(kCaptionGap));
    CreateTextLabelEntity(parent, base + "txt1", x, captionY, leftText);
    // The alignment makes x the middle or right end of the text. With x 10 and width 200 the three
    // captions hang at 10, 110 and 210, whatever their length.
    SetAlignmentEntity(CreateTextLabelEntity(parent, base + "txt2", x + width * 0.5f, captionY, middleText),
                       kAlignTopCenter);
    SetAlignmentEntity(CreateTextLabelEntity(parent, base + "txt3", x + width, captionY, rightText), kAlignTopRight);

    Entity* sliderEntity = parent->AddEntity(new Entity(base));
    if (!sliderEntity)
        return nullptr;
    SliderComponent* slider = sliderEntity->AddComponent(MakeSliderComponent());

    Entity* knob = CreateOverlayButtonEntity(sliderEntity, "sliderButton", buttonFileName, 0.0f, 0.0f);
    // Style 1 makes the knob act on the press, not on the release.
    SetButtonStyleEntity(knob, 1);
    EntityComponent* button = SetButtonVisualStyleEntity(knob, 0);
    const float knobScale = IsLargeScreen() ? 1.0f : kSmallKnobScale;
    SetScale2DEntity(knob, {knobScale, knobScale});
    if (button)
        button->GetVar("onClickAudioFile")->SetString("");

    // Measured after the scaling, as the range depends on the knob's shown width. A knob 40 wide
    // on a 200 track gives half 20: the slider entity starts at x + 10 and is 180 wide, so it ends
    // 10 short of the track's right end too.
    const float half = GetSize2DEntity(knob).x * 0.5f;
    SetPos2DEntity(sliderEntity, {x + half * 0.5f, y});
    SetSize2DEntity(sliderEntity, {width - half, 0.0f});
    SetAlignmentEntity(knob, kAlignCenter);
    // Handed over last, so that whatever reacts to this variable finds the range and the knob's
    // alignment already set.
    slider->GetVar("sliderButton")->SetEntity(knob);
    return slider;
}
