// The one object that draws avatars: the body textures every avatar shares, the render modes in
// force, and the state of the pass being drawn (which avatar, its scale and the pass colours). The
// draw sequence (AvatarDrawSequence.cpp) draws an avatar layer by layer; each clothing layer is
// offered to the worn render objects first (AvatarClothingLayers.cpp) and otherwise drawn by the
// built-in body and item drawing (AvatarBodyLayers.cpp). Sprites go to a frame drawer: the world's
// camera in the game, a recording drawer in tests. Game thread only; one avatar is drawn completely
// before the next one starts.
#pragma once

#include "avatar/PetRenderer.h"
#include "source/particles/SurfaceFrameDrawer.h"

#include "engine/core/CL_Vec2.h"
#include "engine/core/ServerLogLimiter.h"

#include <cstdint>
#include <set>

class AvatarRenderData;
class AvatarRenderObject;
class ItemInfo;
class NetAvatar;
class PetRenderData;
class SurfaceAnim;

class AvatarRenderer {
public:
    AvatarRenderer();
    virtual ~AvatarRenderer();
    AvatarRenderer(const AvatarRenderer&) = delete;
    AvatarRenderer& operator=(const AvatarRenderer&) = delete;

    // (Re)loads the 31 body textures; a texture that does not load stays null and is skipped.
    void LoadBodyTextures();
    // Where sprites go; null puts back the renderer's own camera drawer.
    void SetFrameDrawer(ISurfaceFrameDrawer* drawer);
    ISurfaceFrameDrawer* GetFrameDrawer() const { return m_pFrameDrawer; }
    // The view of the renderer's own camera drawer.
    void SetView(CL_Vec2<float> worldTopLeft, float zoom, CL_Vec2<float> screenOffset);

    // Binds an avatar without drawing it; its owner-state bits 21 and 22 choose the body form.
    void SetRenderData(AvatarRenderData* d);
    void AddRenderMode(int32_t mode) { m_renderModes.insert(mode); }
    void RemoveRenderMode(int32_t mode) { m_renderModes.erase(mode); }
    bool IsRenderModeActive(int32_t mode) const { return m_renderModes.count(mode) != 0; }
    // A shadow or fading copy is being drawn (modes 1, 2 or 4).
    bool IsAnyRenderModeActive() const;

    // The pass colours of the avatar in m_pAvatarRenderData for pass tint `tint` (0: a normal pass).
    void ComputeLayerColors(uint32_t tint);
    uint32_t BlendColorDuringPunch(uint32_t from, uint32_t to, int32_t durationSeconds);
    bool IsItemDrawnInFront(int32_t item) const;
    bool IsBackArmHandItem() const;

    // Draws avatar `d` offset by (drawX, drawY) unscaled pixels, painted in `tint` when it is not 0,
    // scaled by `passScale` (none: 1); the main pass also draws the sale billboard.
    void Render(AvatarRenderData* d, float drawX, float drawY, uint32_t tint, const CL_Vec2<float>* passScale,
                bool mainPass);
    // The world camera and this renderer draw additive sheets additively again; every pass ends
    // with it, since pants 10914 switch it off for the avatar that wears them.
    void RestoreCameraAdditiveBlend();

    // A networked avatar in the world: its ghost copies, itself, its glows and its pet, `scale` times
    // its own size (NetAvatarRenderPass.cpp).
    void RenderNetAvatar(NetAvatar* n, const CL_Vec2<float>* scale);

    // The whole avatar seated on `seatItem` (AvatarSeatedPose.cpp); seats 1604 and 9614 have poses
    // of their own.
    void DrawSeatedPose(float x, float y, uint32_t tint, int32_t seatItem);
    void DrawSeatItemPose(float x, float y, uint32_t tint, int32_t seatItem);
    void DrawRockingSeatPose(float x, float y, uint32_t tint);

    // The head of avatar `d` alone, at 0.6 of its size, as a tile shows it; `tint` as in Render
    // (AvatarEntryPoints.cpp).
    void DrawHeadPortrait(AvatarRenderData* d, float x, float y, uint32_t tint);
    // The local player's countdown or race time above the inventory and its pet battle's HUD, then
    // the bars of the avatar's card battle, whoever's it is (AvatarRaceTimerAndScore.cpp).
    void DrawRaceTimerAndScore(const NetAvatar* n);
    // The pet of the avatar in m_pAvatarRenderData, or a given pet through a given pet renderer.
    void DrawAvatarPet(bool silhouette, float scale, CL_Vec2<float> position);
    void DrawPetAt(PetRenderer* petRenderer, PetRenderData* pet, AvatarRenderData* d, CL_Vec2<float> position,
                   bool silhouette, float scale);
    // The punch arm a pet stretches towards the target of its current action, from the shared
    // renderer's sheet; shorter and thinner as the action's time runs out.
    static void DrawPetTether(const PetRenderData* pet, bool silhouette, float scale);

    // Forms that draw the whole avatar from one sheet or one object, and the extras drawn around an
    // avatar (AvatarWholeForms.cpp). (drawX, drawY) is the pass offset in unscaled pixels.
    void RenderTransformSprite(float drawX, float drawY, uint32_t tint);
    void RenderRockForm(float drawX, float drawY, uint32_t tint);
    void RenderDetachedShirtForm(float drawX, float drawY);
    // The item the avatar advertises, drawn as icons above it in screen space.
    void DrawBillboard();
    void RenderStateSparkle(AvatarRenderData* d);

    // Poses that draw a reduced or replaced body and then the head at a place of their own
    // (AvatarPoses.cpp); `tint` is the pass tint.
    void DrawSleepingPose(float x, float y, uint32_t tint, int32_t bedItem);
    void DrawAltBodyPose(float x, float y, uint32_t tint);
    void DrawCreatureShirtPose(float x, float y, uint32_t tint);
    void DrawWholeFacePose(float x, float y, uint32_t tint);
    void DrawCostumeAnimationPose();
    // Every worn object's front layer, unless clothing specials are off.
    void RenderFrontObjects(float x, float y, uint32_t tint);
    // Shirt 10048 is worn and its object shows its own animation.
    bool IsCustomShirtVisible() const;

    // Body, head and face (AvatarBodyLayers.cpp).
    void RenderBodyLayer(float x, float y, uint32_t skin, bool facingLeft);
    // The legs shown below a vehicle or mount: cell `column` of the horse-pants sheet (the seated
    // leg cells for a few feet items).
    void DrawLegOverlay(float x, float y, uint32_t color, bool facingLeft, int32_t column);
    void RenderHeadLayer(float x, float y, uint32_t skin, uint32_t clothes, bool facingLeft, uint32_t tint);
    void RenderFaceLayer(float x, float y, int32_t faceItem, uint32_t clothes, bool facingLeft);
    // State marks on the head (owner-state bits 0x40, 0x80, 0x2000; animation state 24).
    void RenderHeadOverlays(float x, float y, uint32_t clothes, bool facingLeft);
    void RenderBackArmLayer(float x, float y, uint32_t skin, uint32_t clothes, int32_t handItem, float angle,
                            bool facingLeft);
    void RenderFrontArm(float x, float y, uint32_t skin, uint32_t clothes, bool facingLeft,
                        const CL_Vec2<float>* scale);
    // The bare back arm (its pose by the avatar's animation state) with the shirt's sleeve, `size`
    // times the pass scale.
    void DrawBackArm(float x, float y, uint32_t skin, uint32_t clothes, float angle, bool facingLeft, float size);

    // Clothing layers, each offered to the worn objects first (AvatarClothingLayers.cpp).
    void RenderBackBehindLayer(float x, float y, int32_t backItem, uint32_t color, bool facingLeft);
    void RenderChestLayer(float x, float y, int32_t chestItem, uint32_t color, bool facingLeft, bool firstPass);
    void DrawShirtLayer(float x, float y, int32_t shirt, uint32_t skin, uint32_t clothes, bool facingLeft);
    void DrawBackFrontLayer(float x, float y, int32_t back, uint32_t clothes, bool facingLeft);
    void DrawPantsLayer(float x, float y, int32_t pants, uint32_t clothes, uint32_t tint, bool facingLeft,
                          int32_t mode);
    // The feet layer of `item` (0: bare feet), the far foot then the near one (AvatarFeetLayer.cpp);
    // `secondPass` draws a second copy with the feet's lifts exchanged.
    void DrawFeetLayer(float x, float y, int32_t item, float legShift, uint32_t skin, uint32_t clothes,
                         bool facingLeft, bool secondPass = false);
    // The animated second cell of feet items of kind 31 and item 8812, in front of the hand layer.
    void DrawFeetExtraLayer(float x, float y, int32_t item, float legShift, uint32_t skin, uint32_t clothes,
                              bool facingLeft, bool secondPass = false);
    void DrawHairLayer(float x, float y, int32_t hair, uint32_t clothes, bool facingLeft);
    void DrawHatLayer(float x, float y, int32_t hat, uint32_t clothes, bool facingLeft);
    void DrawHandItemLayer(float x, float y, float angle, int32_t hand, uint32_t skin, uint32_t clothes,
                             bool facingLeft, uint32_t tint);

    // Sprites circling a networked avatar, and the pulsing cells (AvatarOrbitSprites.cpp).
    void DrawOrbitSparkle(int32_t chestItem, float angle, float x, float y);
    void DrawOrbitParticle(float angle, float x, float y, const NetAvatar* n);
    void DrawPulsingCell(const ItemInfo* item, SurfaceAnim* surface, int32_t column, int32_t row,
                         CL_Vec2<float> position, CL_Vec2<float> size, uint32_t alignment, uint32_t color,
                         float rotation, CL_Vec2<float> pivot, bool mirror);
    void DrawPulsingCellScaled(const ItemInfo* item, SurfaceAnim* surface, int32_t column, int32_t row,
                               CL_Vec2<float> position, CL_Vec2<float> size, uint32_t alignment, uint32_t color,
                               float rotation, CL_Vec2<float> pivot, bool mirror, float maxAlpha);
    // The back arm is drawn stretched out in its punch form.
    bool UsesBackArmPunchPose() const;

    // One frame of `surface` through the frame drawer (which draws nothing for a null surface).
    void DrawFrame(SurfaceAnim* surface, int32_t cellX, int32_t cellY, CL_Vec2<float> pos, CL_Vec2<float> scale,
                   uint32_t alignment, uint32_t color, float rotation = 0.0f, CL_Vec2<float> pivot = {},
                   bool flipX = false, bool flipY = false);
    // The item's own texture cell from its sheet, at bottom-centre alignment in the pass scale.
    void DrawItemCell(const ItemInfo* item, int32_t columnOffset, CL_Vec2<float> pos, uint32_t color,
                      bool facingLeft);

    AvatarRenderData* m_pAvatarRenderData = nullptr;
    uint32_t m_skinColor = 0xFFFFFFFF;
    uint32_t m_clothesColor = 0xFFFFFFFF;
    uint32_t m_tintColor = 0xFFFFFFFF;
    uint32_t m_passColor = 0;
    uint32_t m_bodyColor = 0;
    int32_t m_bodyForm = 0;
    CL_Vec2<float> m_scale;

    SurfaceAnim* m_pPlayerHead = nullptr;
    SurfaceAnim* m_pPlayerSeveredHead = nullptr;
    SurfaceAnim* m_pPlayerArm = nullptr;
    SurfaceAnim* m_pPlayerEyes = nullptr;
    SurfaceAnim* m_pPlayerEyes2 = nullptr;
    SurfaceAnim* m_pPlayerFace = nullptr;
    SurfaceAnim* m_pPlayerPunchArm = nullptr;
    SurfaceAnim* m_pPlayerExtraLeg = nullptr;
    SurfaceAnim* m_pPlayerArmThumbsUp = nullptr;
    SurfaceAnim* m_pPlayerHorsePants = nullptr;
    SurfaceAnim* m_pPlayerSit = nullptr;
    SurfaceAnim* m_pPlayerSit2 = nullptr;
    SurfaceAnim* m_pPom = nullptr;
    SurfaceAnim* m_pLb9Back = nullptr;
    SurfaceAnim* m_pLb9Parts = nullptr;
    SurfaceAnim* m_pLdWn = nullptr;
    SurfaceAnim* m_pLdWn2 = nullptr;
    SurfaceAnim* m_pSpLefor = nullptr;
    SurfaceAnim* m_pPlayerSleeve = nullptr;
    SurfaceAnim* m_pLkat = nullptr;
    SurfaceAnim* m_pPbod = nullptr;
    SurfaceAnim* m_pPbodRot = nullptr;
    SurfaceAnim* m_pSpTran = nullptr;
    SurfaceAnim* m_pIoRcko = nullptr;
    SurfaceAnim* m_pPrez = nullptr;
    SurfaceAnim* m_pPlayerHeadSno = nullptr;
    SurfaceAnim* m_pPlayerArmSno = nullptr;
    SurfaceAnim* m_pPlayerIris1 = nullptr;
    SurfaceAnim* m_pPlayerFace2 = nullptr;
    SurfaceAnim* m_pPlayerEyes3 = nullptr;
    SurfaceAnim* m_pPlayerArmPointerUp = nullptr;

    std::set<int32_t> m_renderModes;
    // Draws every avatar's pet.
    PetRenderer m_petRenderer;

private:
    // While the feet item hides the body: false (draw nothing) during its transformation, else the
    // layer moves 3 pixels (scaled) up when `raise` is set.
    bool PlaceForHiddenBody(bool raise, float& y) const;
    void DrawHeldBalloon(float x, float y, const ItemInfo& item, uint32_t color, bool facingLeft);
    // The two bare legs below the torso, stretched by the avatar's leg offsets.
    void DrawBodyLegs(float x, float y, uint32_t skin, bool facingLeft);
    // The pants item's cell (and its two-colour overlay) at (x, y).
    void DrawPantsCell(float x, float y, const ItemInfo* item, int32_t column, uint32_t clothes, bool facingLeft);
    // The avatar's feet and pants in the order their items ask for (two stages of the sequence).
    void RenderFeetAndPantsFirst(float x, float y, float legShift);
    void RenderFeetAndPantsSecond(float x, float y, float legShift);
    // Face, hair and hat in the order their items ask for; `withHandHat` adds hand item 10494 as a hat.
    void RenderFaceHairAndHat(float x, float y, bool facingLeft, bool withHandHat);
    // How a pass goes on after the whole-avatar forms: the layered body, straight to the billboard,
    // or nothing more.
    enum class PassEnd { Body, Billboard, Stop };
    // Render's pass itself; Render restores the additive blending after it, whichever way it ends.
    void RenderPass(AvatarRenderData* d, float drawX, float drawY, uint32_t tint, const CL_Vec2<float>* passScale,
                    bool mainPass);
    PassEnd RenderWholeAvatarForm(float x0, float y0, uint32_t tint);
    void RenderTrappedHead(uint32_t tint);
    void DrawRisingHairGhosts(const ItemInfo& item, float x, float y, int32_t column, bool facingLeft);
    void RenderBodySequence(float x0, float y0, uint32_t tint);
    void DrawGlowingBackItem(float x, float y, int32_t backItem);
    void DrawBackItemGlowSprite(float x0, float y0, int32_t backItem);
    void DrawJumpSpinItem();
    void DrawStateItemSprite();
    // The pass colours of the creature and rock forms; false when only the head was drawn.
    bool PrepareSingleSheetForm(float drawX, float drawY, uint32_t tint);
    // The kind-13 face, the head, face, hair and hats, and the head marks at a pose's head point.
    void DrawPoseHead(float x, float y, uint32_t tint, bool withHandHat);
    // A pose's pass colours; while the avatar is invisible only its head is drawn, `headOffset`
    // (mirrored with the facing) from the pose point, and the pose ends (false).
    bool BeginPose(float x, float y, uint32_t tint, CL_Vec2<float> headOffset, bool floored);
    // The body height of the alternative-body and creature poses for the animation.
    float PoseBodyHeight(float y) const;
    // The seated poses' shared parts: the seat cell, and the layers below and above the legs.
    CL_Vec2<float> SeatCellPoint() const;
    void DrawSeatedBodyAndHead(float x, float y, uint32_t tint);
    void DrawSeatedUpperLayers(float x, float y, uint32_t tint);
    bool ShouldDrawBackArmEarly() const;
    bool ShouldDrawBackArmLate() const;

    // The hand-item layer's stages (AvatarHandItemLayer.cpp): items held behind the arm (true: nothing
    // more of the item is drawn), the held item in front of it, and the team's battle flag.
    bool DrawHandItemBehindArm(float x, float y, float angle, int32_t hand, CL_Vec2<float> size, uint32_t color,
                               bool facingLeft, uint32_t tint);
    void DrawHeldItem(float x, float y, float angle, int32_t hand, CL_Vec2<float> size, uint32_t color,
                      bool facingLeft);
    void DrawBattleFlag(float x, float y, CL_Vec2<float> size, bool facingLeft, uint32_t tint);
    // Where and how a held item's cell goes in front of the arm (and its pulse after it).
    struct HeldItemPose {
        CL_Vec2<float> at;
        uint32_t alignment = 5;
        float rotation = 0.0f;
    };
    void DrawHeldItemCells(const ItemInfo& item, int32_t n, float x, float y, CL_Vec2<float> size, uint32_t color,
                           bool facingLeft, const HeldItemPose& pose);
    // The hand items with drawings of their own (AvatarHandItemLayerSpecials.cpp). DrawOwnHeldItem is
    // false for the items the general drawing draws; it may move `pose` for the pulse.
    bool DrawOwnHeldItem(const ItemInfo& item, int32_t n, float x, float y, CL_Vec2<float> size, uint32_t color,
                         bool facingLeft, HeldItemPose& pose);
    void DrawPivotedHandItem(const ItemInfo& item, SurfaceAnim* sheet, float angle, CL_Vec2<float> size,
                             uint32_t color, bool facingLeft);
    void DrawSpinningHandItem(float x, float y, float angle, const ItemInfo& item, CL_Vec2<float> size, uint32_t color,
                              bool facingLeft);
    void DrawYoYo(float x, float y, const ItemInfo& item, CL_Vec2<float> size, uint32_t color, bool facingLeft,
                  uint32_t tint);
    void DrawCycledHandItem(SurfaceAnim* sheet, const ItemInfo& item, CL_Vec2<float> pivot, CL_Vec2<float> size,
                            uint32_t color, float along);
    void DrawWandCells(const ItemInfo& item, int32_t n, CL_Vec2<float> size, uint32_t color, bool facingLeft);
    CL_Vec2<float> SwungHandItemPoint(float x, float y, bool facingLeft) const;
    void DrawFishingLine(CL_Vec2<float> size, bool facingLeft, uint32_t tint);
    // Feet drawings of their own (AvatarFeetLayer.cpp).
    void DrawCreatureFeet(float x, float y, int32_t item, uint32_t tint, bool facingLeft);
    void DrawDancingFeetGlow(const ItemInfo& feet, CL_Vec2<float> nearFoot, uint32_t color, bool facingLeft);
    void DrawWholeBodyFeetCell(SurfaceAnim* sheet, CL_Vec2<float>& at, CL_Vec2<float> size, uint32_t color,
                               bool facingLeft, const ItemInfo& feet, bool far);

    // The orbits of `n` on one side of its own pass (behind: the angles above 180 degrees).
    void DrawOrbitHalf(const NetAvatar& n, bool behind);

    // Wing-pair back items (1784, 7734, 7834, 8286, 9422) from the wing sheets (7734 and 7834 from
    // their own texture when it loads); false for others.
    bool DrawBackWingPair(float x, float y, int32_t backItem, uint32_t color);
    // Back items with drawings of their own (AvatarBackItems.cpp); false for the others.
    bool DrawSpecialBackItem(float x, float y, const ItemInfo& item, int32_t column, uint32_t color, bool facingLeft);
    // The feet layer's steps: whether it draws for `item` (plain form turns most feet bare), the
    // footstep sound of the item, its companions (the colour left for the feet), and the two feet.
    bool IsFeetLayerShown(int32_t& item, bool& secondPass) const;
    void UpdateFootstepSound(int32_t item);
    uint32_t DrawFeetCompanions(float x, float y, int32_t item, uint32_t skin, uint32_t color, bool facingLeft);
    void DrawFeetCells(float x, float y, int32_t item, const ItemInfo* feet, float legShift, int32_t c0,
                       uint32_t color, uint32_t tint, uint32_t skin, bool facingLeft);
    // Logs "Error with shoes!" once for each item (0 for bare feet) whose sheet is missing: every
    // avatar wearing it asks again each frame.
    void ReportMissingFeetSheet(int32_t item);

    ServerLogLimiter m_shoeErrors{"Error with shoes!"};
    CameraFrameDrawer m_cameraDrawer;
    ISurfaceFrameDrawer* m_pFrameDrawer = &m_cameraDrawer;
    // Off while an avatar whose look forbids additive sprites is drawn: they are drawn premultiplied.
    bool m_additiveBlendAllowed = true;
};

// The renderer, created on first use (which loads the body textures).
AvatarRenderer* GetAvatarRenderer();
// The renderer when one exists, without making one.
AvatarRenderer* FindAvatarRenderer();
// Deletes the renderer (and with it the render-object registry); a later GetAvatarRenderer makes a
// new one.
void DestroyAvatarRenderer();
// The application's end: the renderer goes, and the render-object registry with it even when no
// renderer was made (the first worn object an avatar asks for makes the registry): its objects draw
// from the application's sheets and were made for its item database.
void ReleaseAvatarRenderer();

// An opaque colour whose hue turns with the world's clock at `speed`; speed 0 (and any speed outside
// a world) gives red.
uint32_t ComputeRainbowColor(int32_t speed);
uint32_t ComputeItemRainbowColor(const ItemInfo* item);
// Expressions (override `overrideExpr`, frame `expr`) that hide some face items.
bool IsFaceHiddenByExpressionA(uint8_t overrideExpr, uint8_t expr);
bool IsFaceHiddenByExpressionB(uint8_t overrideExpr, uint8_t expr);
// Back items drawn as a glow behind the avatar instead of in the back layer.
