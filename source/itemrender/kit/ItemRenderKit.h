// The item render kit: what every item render class in source/itemrender/ builds on, and the
// conventions those classes follow. Including this header gives the whole kit; a class file usually
// includes only the pieces it uses.
//
// Where a class lives
// - One source pair per class, named after it (CloudCapeRenderObject.h/.cpp holds the cloud capes),
//   or per family of classes named for the family, whose members are the family's variants
//   (LensOfRichesRenderObject.h: the set's monocles and gem; SilkScarfRenderObject.h: the silk
//   scarves); a reader who knows the item's name finds its file by name. Helpers two classes share
//   go into the kit, not into one of their files. The classes include the avatar render kit
//   (source/avatar render-object bases, the registry, the render record), the particles, the world
//   camera and drawing, item records and the engine; nothing of the application, the session, the
//   HUD, the menus, the dialogs or the store.
// - A class is its constants plus the few overrides whose logic is its own: cells, offsets, effect
//   types, periods and emitter rows are constexpr tables at the top of its .cpp (an anonymous
//   namespace). Item ids are compared only in tables (ClamCruiserFrames, kMaskVariants).
// - The registry: the class's rows in source/avatar/AvatarRenderObjectRegistryContents.cpp name it
//   (include the class's header there). A class that makes the objects of items naming it as their
//   prototype also implements IRenderObjectProto (ClamCruiserRenderObject).
//
// Per-avatar values (one registry object serves every avatar)
// - A struct State : AvROState inside the class, fetched with
//       std::shared_ptr<State> GetState(AvatarRenderData* d) const
//       { return d->GetOrCreateState<State>(m_itemId); }
//   It is made on first use and dies with the avatar's record, so nothing is keyed by an avatar's
//   address in the object (no object-owned maps: they outlive the avatar and hand a new avatar at
//   the same address the old one's values). Emitter handles, pool slots, timers and curves live here.
// - Fields the item list names on the render record are added to AvatarItemWorkingFields.h (beside
//   the class that gives them meaning) under the names of the shared names table; a field the
//   record's reset covers is also set in ResetItemWorkingFields.
// - Logics (a per-avatar object with its own Update/Render): AvatarRenderObjectWithLogics<T> below;
//   the rebuild stores the avatar in the shared object before OnLogicsRebuilt, and a logics
//   object asks its owner for what it borrows on every call, never keeping a pointer into it.
// - Queries the avatar code asks without an avatar (ActsAs..., ShowsPants) answer for the avatar the
//   object last served (m_pAvatarRenderData), as the renderer stores it before every call.
//
// Time (ItemClock.h, FrameCycle.h, IntervalTimer.h, RestGlow.h, KeyframeTrack.h, KeyframeCurve.h,
// LevelCycle.h)
// - ItemClock::Now() is the active tick (ms); SystemTick() never pauses; DeltaSeconds() steps timers.
// - Every period, divisor and list length from item data goes through NonZeroPeriod, CycleIndex,
//   CellAt/CellOrFirst/CycledCell: a record with a period of 0 or an empty list draws nothing.
// - Interval timers: StepInterval / NextJitteredTick. Keyed values: KeyframeTrack<T> (cells, alphas,
//   offsets, scales; KeyframeCurve and EvaluateKeyframeCurve are its float form), the particles'
//   AnimationCurve<T> where a value is written into a target, RestGlow (the 5 s rest pulse), and
//   AdvanceLevelCycle (a level stepping through a list and blending into the next step while an
//   item acts).
//
// Drawing (ItemDraw.h, ItemColors.h, ItemSheets.h, MirroredPair.h, MotionFrames.h, PetCompanion.h,
// ArmPainter.h, TwoRowFeet.h, SeatAnchor.h, UmbrellaGlide.h)
// - DrawItemCell(*this, sheet, cell, at, {.size, .alignment, .color, .rotation, .pivot, .mirror})
//   draws through the renderer of the pass (m_pAvatarRenderer), so the world, a preview and a
//   test's draw log see the same sprites. ScopedBlendMode sets a shared sheet's mode around a draw.
// - Colours: ItemColor (opaque test, alpha shares, pass colour 0 as white, override, green forms,
//   two-colour seeds). A translucent pass (shadow, fading copy) shows no effects.
// - Sheets: LoadItemSheet("game/...") for a file the code names (its cell grid is a row of the
//   table in ItemSheets.cpp, and the game data generator draws the file); LoadItemExtraSheet /
//   LoadItemTextureSheet for names from the item record, which pass the paths ruling.
// - Motion frame sets (standing, walking, rising, falling, punching), mirrored pairs, pet companions
//   (the pet's replayed moves, the twin under hat 7390), bow aiming.
// - Arms (ArmPainter.h): a hand item that redraws the avatar's arms draws them through ArmPainter
//   (back, punching and front arms with the shirt's sleeves); its differences are one ArmPaint.
// - Feet (TwoRowFeet.h): a feet item whose sheet holds the pair one row above the other draws both
//   feet with DrawTwoRowFeet, lifted by the legs unless it keeps them level.
// - Feet drawn apart (DrawTwoRowFeetApart): the pair's two cells at points of their own, level.
// - Seats (SeatAnchor.h): an effect that moves onto the seat while the avatar sits takes
//   SeatAnchor(d, standing point, the class's SeatOffsets); SeatTile is the tile it sits on;
//   HandAnchorSeatOffset is the seat offset of effects placed at the avatar's hand anchor.
// - Umbrellas (UmbrellaGlide.h): a hand umbrella that boosts item air jumps and glides the avatar
//   down keeps its tip, its boost and its glide with UpdateUmbrellaTip and IsGlidingDown.
//
// Orbit sets (OrbitSet.h)
// - Pieces worn together above protocol 32: paired pieces read the avatar anchor (UpdateOrbitAnchor),
//   and one piece circles the avatar, behind while its orbit value falls and in front while it
//   rises (OrbitingPieceRenderObject with an OrbitLook and the sprite of the moment).
//
// Hiding (HideTerms.h)
// - Each class names its hide terms as a mask (kCommonHideTest, or its own set) and asks
//   IsItemHidden once per operation; the usual effect update then calls its own OnUnequip.
//
// Emitters (ItemEmitters.h, EmitterRows.h)
// - Two kinds: the clothing slot's emitter (GetParticles, EnsureEmitter, KeepSlotEffect,
//   StopEmitter), which lives in the record, and the world's 32 pool emitters, shared by every
//   avatar and the world, held by an EmitterHandle: the slot with the pool's take of it and the
//   effect, checked on every use (TrackedEmitter, KeepTrackedEmitter, UpdateAvatarEmitter,
//   DrawTrackedParticles), so a handle whose slot the pool gave another owner reaches nothing, and
//   StopTrackedEmitter forgets the handle. Handles in the State can be driven by an EmitterRow table
//   (RunEmitterRows each frame, StopEmitterRows on unequip).
// - What a class starts it starts for its wearer: EmitterOwnerFor(*d) names the wearer's record and
//   the item, and every start (StartItemEmitter, StartBurst, KeepTrackedEmitter, the row runner)
//   takes it; an emitter a burst starts belongs to the bursting emitter's owner. At the end of each
//   update the wearer's record stops the pool emitters of items it no longer wears (taken off, or
//   set aside by a change of form), and all of them when it is reset or leaves the world
//   (WornItemEmitters), so a class need not remember a hook; OnUnequip still stops what the class
//   holds in the record itself.
//
// Sounds and logs (ItemSounds.h)
// - PlayAvatarSound(d, "audio/...") and the cool-down variant. A log line caused by item data is
//   written once per name (a set of names already logged) or through a ServerLogThrottle.
//
// Tests
// - tests/source/itemrender/<File>Test.cpp, through testsupport::ItemRenderLab (a real registry,
//   world particles on a fixed clock, the renderer's draw log): tables of (setup, frames, expected
//   draw rows or emitter states) with values worked out by hand, thresholds a millisecond below and
//   at their value. Every served item id also goes into the table of ServedItems.h, which the
//   registry test wears through a real frame, asserting a draw from the item's own sheet or an
//   emitter; every id that starts a pool emitter goes into the table of ItemEmitterLifetimeTest.cpp,
//   which puts two wearers on it and takes it from one by each way. The test files are built as one
//   unit: constants in their anonymous namespaces need distinct names.
#pragma once

#include "avatar/AvROState.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/ArmTip.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "itemrender/kit/KeyframeTrack.h"
#include "itemrender/kit/LevelCycle.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/MotionFrames.h"
#include "itemrender/kit/NeonChase.h"
#include "itemrender/kit/OrbitSet.h"
#include "itemrender/kit/PetCompanion.h"
#include "itemrender/kit/RestGlow.h"
#include "itemrender/kit/SeatAnchor.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "itemrender/kit/UmbrellaGlide.h"
