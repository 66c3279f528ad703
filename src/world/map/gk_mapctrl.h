// The map view: the 800 x 600 window onto the current map. It owns the
// camera (the map pixel at the screen's top-left corner), the limits that
// keep it on the map, the per-frame follow of the own character with its
// margins and edge scrolling, and the free-cell and tile searches followers
// use. The scene controller creates and frees it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/fireworks/mir_fire.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/vrn_time.h"

class LayoutGrid;
class Tgk_GroundItem;

class Tgk_MapCtrl {
 public:
  static constexpr int32_t ScreenWidth = 800;
  static constexpr int32_t ScreenHeight = 600;
  static constexpr int32_t GridSize = 101;
  static constexpr int32_t FoundCapacity = 400;
  // Grid values.
  static constexpr int16_t CellFree = 0;
  static constexpr int16_t CellBlocked = -1;
  static constexpr int16_t CellCharacter = -2;
  static constexpr int16_t CellReserved = -3;

  // The limits of the view origin on each axis.
  int32_t MinLeft = 0;
  int32_t MinTop = 0;
  // Free-cell search state: the found cell (relative to the grid origin),
  // the grid origin in cells, and the occupancy grid [x][y].
  struct CellPoint {
    int32_t X = 0;
    int32_t Y = 0;
  };
  std::array<CellPoint, FoundCapacity> FoundList{};
  int32_t FoundCount = 0;
  int32_t GridOriginX = 0;
  int32_t GridOriginY = 0;
  std::array<std::array<int16_t, GridSize>, GridSize> Grid{};
  // The view origin (the map pixel at the screen's top-left corner).
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  // The map size in pixels and the largest view origin.
  int32_t MapWidth = 0;
  int32_t MapHeight = 0;
  int32_t MaxLeft = 0;
  int32_t MaxTop = 0;
  // The arrow-key scroll request: 0 none, 1 down, 2 right, 3 up, 4 left.
  int32_t ArrowScroll = 0;

  void SetMapSize(int32_t width, int32_t height) {
    MapWidth = width;
    MapHeight = height;
  }
  // Recomputes the limits and centres the view on a map point; a map
  // narrower (or lower) than the screen is centred with a negative origin.
  void CenterOn(int32_t x, int32_t y);
  // The per-frame follow of a point: margins ahead of the walking direction
  // (0..7, -1 when not walking), edge and arrow scrolling, then the limits.
  void Follow(int32_t x, int32_t y, int32_t walkDirection = -1);

  // The frame of the current scene kind into FramePic (kinds 0, 1, 6, 8
  // and 12; see "The draw list" below), and the passes the scene controller
  // calls after FramePic is on the back surface (kinds 0, 1, 6 and 8).
  int32_t FramesDrawn = 0;
  void DrawMapFrame();
  // Kind 0 shows the inside of the own vehicle or the own ship's deck
  // instead of the ground map while these hold.
  bool VehicleViewShown() const;
  bool DeckViewShown() const;
  // True when the next DrawMapFrame begins with the ground map writing every
  // pixel of FramePic (kinds 0 and 12 off the vehicle and deck views), so
  // nothing needs to clear FramePic before it.
  bool FrameWritesWholeFramePic() const;
  // Its two halves on kinds 0 (off the vehicle and deck views), 1, 6, 8 and
  // 12: the ground layers and the filled list, then the passes over the
  // list and the layers above it.
  void CollectFrame();
  void DrawCollected();
  // The overlays go onto the back surface when one is given (the wedding
  // flight needs it).
  void DrawOverlays(Surface* back = nullptr);
  void DrawTopMarks();
  // Where the free-place search of the home and headquarters grids moves a
  // point; none set: the point stays.
  bool HasFreePlace = false;
  int32_t FreePlaceX = 0;
  int32_t FreePlaceY = 0;
  void FindFreePlace(int32_t& x, int32_t& y) const {
    if (!HasFreePlace) return;
    x = FreePlaceX;
    y = FreePlaceY;
  }

  // ---- The draw list -------------------------------------------------------
  // The per-frame depth list: entries sorted by (Y, X), at most 2000. The
  // list does not own its objects; DrawMapFrame empties it at its start and
  // it keeps the frame's entries until the next frame (DrawOverlays,
  // DrawTopMarks and the roster's nearby-id collection read it).
  //
  // Kind names the class of Object; the draw pass dispatches on it. A map
  // element (ground-map standing object, layer-3 scene element, placed home
  // or headquarters object) has a null Object and its index in Element.
  // Sort keys: an object's foot point; a ridden mount X - 1 of its rider; a
  // scene element X = 65535 and Y = its base row * 20 + 20; a ground-map
  // object X = column * 48, Y = row * 48 + 48; a placed object the depth
  // point its layout stores.
  //
  // Collectors: every manager adds its objects from its own
  // CollectForDrawing(viewLeft, viewTop) with AddToDrawList(object, kind,
  // 0, x, y). DrawMapFrame calls them in this order:
  //   kind 0: characters (with their carts, pets and mounts), NPCs,
  //     creatures, ground items, corpses, carriage lines, ships;
  //   kind 1: characters, NPCs, creatures, ground items, gush items,
  //     corpses;
  //   kinds 6 and 8: characters, ground items, corpses;
  // then the map's own elements. An entry of a kind DrawEntryObject has no
  // case for sorts but draws nothing.
  struct DrawEntry {
    int32_t X = 0;
    int32_t Y = 0;
    void* Object = nullptr;
    int32_t Kind = 0;
    int32_t Element = 0;
  };
  enum DrawKind : int32_t {
    DrawElement = 0,      // a map element, Object null
    DrawCharacter,        // Tgk_Man
    DrawCart,             // Tgk_Car (carts and followers)
    DrawPet,              // Tvy_Pet
    DrawHorse,            // Tgk_Horse
    DrawChild,            // a child on the map
    DrawNpc,              // Tgk_NPC
    DrawCreature,         // a creature
    DrawCarriage,         // a carriage or ferry of the lines
    DrawGroundItem,       // an item on the ground
    DrawGushItem,         // an item bursting out
    DrawCorpse,           // a corpse
    DrawShip,             // a player's ship
    DrawNpcShip,          // an NPC ship
    DrawWorldObject,      // a world object
    DrawSeaZoneFacility,  // a sea-zone facility (map 9857 only)
    DrawGuessLight,       // a riddle lantern
    DrawWishLight,        // a wishing light
    DrawKindCount
  };
  static constexpr int32_t DrawListCapacity = 2000;
  std::array<DrawEntry, DrawListCapacity> DrawList{};
  int32_t DrawCount = 0;
  void ClearDrawList() { DrawCount = 0; }
  // Inserts one entry at its sorted place: an entry with a key equal to
  // others goes in front of them, but never in front of entry 0. A full
  // list drops the new entry (the frame is still drawn).
  void AddToDrawList(void* object, int32_t kind, int32_t element, int32_t x, int32_t y);
  // A collector's loop of many adds: while a batch is open AddToDrawList only
  // appends (so nothing may read the list meanwhile), and closing it puts the
  // appended entries exactly where adding them one by one would have, in
  // O(n log n) instead of a move of the list's tail per entry. A batch opened
  // inside another does nothing; the outer one closes them all.
  class DrawBatch {
   public:
    explicit DrawBatch(Tgk_MapCtrl* view) : view_(view != nullptr && view->batchFrom_ < 0 ? view : nullptr) {
      if (view_ != nullptr) view_->batchFrom_ = view_->DrawCount;
    }
    ~DrawBatch() {
      if (view_ != nullptr) view_->CloseDrawBatch();
    }
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

   private:
    Tgk_MapCtrl* view_;
  };
  // Draws one object entry (not an element) by its kind at the view origin.
  void DrawEntryObject(const DrawEntry& entry, int32_t viewLeft, int32_t viewTop);
  // The inside of a carriage or ferry, and the deck of the own ship: both
  // scene maps.
  void DrawVehicleScene(int32_t originX, int32_t originY);
  void DrawDeckScene();
  // The draw mode of a deck element of type t (its name as a number, mod
  // 1000) in a deck mode 2..6 of the ship panel; -1 hides it.
  static int32_t DeckElementMode(int32_t t, int32_t deckMode);
  // A recording port: while set, every entry the draw passes hand to a
  // drawing routine is appended (the pass number: 0 depth pass, 1 set-aside
  // ships, 2 items with names, 3 corpses on top, 11..13 the overlay passes,
  // 14 names, 15 top marks).
  struct DrawnEntry {
    int32_t Pass = 0;
    int32_t Kind = 0;
    const void* Object = nullptr;
    int32_t Element = 0;
    int32_t ViewX = 0;
    int32_t ViewY = 0;
  };
  std::vector<DrawnEntry>* DrawTrace = nullptr;

  // The ground item drawn on the cursor in this frame (drawn once more on
  // top at the end of the frame), or null.
  Tgk_GroundItem* HeldItem = nullptr;

  // ---- fireworks and the wedding flight ---------------------------------------
  static constexpr int32_t FireSlotCount = 100;
  // A firework: its kind (0 free, 1..5) and its particles.
  struct FireSlot {
    uint8_t Kind = 0;
    uint16_t ParticleCount = 0;
    std::vector<std::unique_ptr<TMir_Fire>> Particles;
  };
  std::array<FireSlot, FireSlotCount> FireSlots{};
  // Per slot: 0 idle, 1..99 running, 100 ends the firework.
  std::array<int16_t, FireSlotCount> FireAge{};
  // While set, fireworks age and are drawn (a show or a single firework runs).
  uint8_t ShowOn = 0;
  // The next show launch is the wedding's opening firework.
  uint8_t WeddingFirst = 0;
  // The show's step: it launches while below ShowSteps; SingleFirework marks
  // one firework without a show.
  static constexpr int16_t ShowSteps = 75;
  static constexpr int16_t SingleFirework = 1000;
  int16_t ShowCounter = 0;
  uint32_t LastShowStep = FrameNow;
  // 1..3 a fixed pattern, anything else the random one.
  uint8_t ShowPattern = 0;

  // The wedding flight: pairs of bird pictures crossing the screen.
  struct FlightPair {
    int32_t AX = 0, AY = 0;  // picture BirdA
    int32_t BX = 0, BY = 0;  // picture BirdB
  };
  static constexpr int32_t FlightPairCount = 9;  // the leader, pairs 1..5, pairs 6..8
  uint8_t FlightOn = 0;
  uint8_t FlightPhase2 = 0;
  uint8_t FlightPhase3 = 0;
  int32_t BirdA = -1;
  int32_t BirdB = -1;
  Rect FlightFrame{0, 0, 36, 36};
  int32_t FrameNumber = 0;
  VrnTime FrameTimer;
  std::array<FlightPair, FlightPairCount> FlightPairs = FlightStart();

  // Starts a firework of kind 1..5 and variant 1..5 at a screen point (the
  // view origin is added); nothing without a free slot or for other kinds
  // and variants.
  void StartFirework(int32_t x, int32_t y, int32_t kind, int32_t variant);
  // Ages the running fireworks once a frame (the end of Follow); clears
  // ShowOn once every slot is idle.
  void UpdateFireworks();
  // The overlay steps: the show's launch and step, then the fireworks.
  void StepShow();
  void LaunchShowRandom(int32_t position);
  void LaunchShowPattern(int32_t position);
  void DrawFireworks();
  // The wedding flight: reset while off, drawn and advanced while on; it
  // ends itself once every sprite has left the screen.
  void DrawWeddingFlight(Surface& back);
  void ResetWeddingFlight();
  void StartWeddingText();
  // The overlay passes of the effects, in the frame's order.
  void DrawFireworkOverlay();
  void DrawFlightOverlay(Surface& back);

  // On a ground map: moves a point off a blocked 16-pixel cell to the
  // centre of the first walkable cell of the 28 nearby; all blocked, it stays.
  void SnapToWalkableCell(int32_t& x, int32_t& y) const;

  // ---- free-cell searches (scene kinds 0 and 1) ------------------------------
  // The walk cell size of the current scene kind (16 ground, 20 scene maps),
  // 0 on kinds without a cell grid.
  static int32_t CellSize();
  void BuildGridAt(int32_t cx, int32_t cy);
  void BuildGridAroundOwn();
  void FindFreeOnRing(int32_t cx, int32_t cy, int32_t r);
  // Moves a point to the first free cell (no character of the own map, not
  // blocked) on the rings 1..maxRadius around its cell within the 101-cell
  // square centred there, keeping its offset in the cell; false (unmoved)
  // when there is none. Leaves the grid above as it is.
  bool MoveToFreeCell(int32_t& x, int32_t& y, int32_t maxRadius);
  bool MoveToFreeCellNear(int32_t& x, int32_t& y, int32_t maxRadius);
  bool ReserveFreeCell(int32_t& x, int32_t& y, int32_t maxRadius);
  // ---- tile reach (home and headquarters layouts) --------------------------
  bool CanReachOnTiles(int32_t a1, int32_t b1, int32_t a2, int32_t b2) const;
  // Moves a point off a blocked layout tile to the centre of the free
  // neighbour tile nearest to it (under 1000 pixels); none: it stays.
  static void SnapToFreeTile(int32_t& x, int32_t& y);
  // Whether a follower at (x, y) may stay near the target (1), is moved
  // within six tiles to the reachable tile nearest to it (1), or is left to
  // the layout's own search (0).
  static int32_t FollowStepOnTiles(int32_t& x, int32_t& y, int32_t targetX, int32_t targetY);

  // The grid value of a cell in map cells; blocked outside the grid.
  int16_t GridAt(int32_t cx, int32_t cy) const;

 private:
  // The list's length when the open batch began; -1 without one.
  int32_t batchFrom_ = -1;
  void CloseDrawBatch();
  static std::array<FlightPair, FlightPairCount> FlightStart();
  void FlightFrameStep();
  void DrawFlightSprite(Surface& back, int32_t pic, int32_t x, int32_t y);
  void MoveFlightPair(FlightPair& pair, int32_t dx, int32_t dy);
  // Whether a flight sprite drawn in this frame touched the screen.
  bool flightSeen_ = false;
  void BuildGrid(int32_t cx, int32_t cy, bool withOwn);
  int16_t& GridRef(int32_t rx, int32_t ry) { return Grid[static_cast<size_t>(rx)][static_cast<size_t>(ry)]; }
  // The walk test of a layout tile (b, a) on the current scene kind, and the
  // layout's cell conversions.
  static bool TileBlocked(int32_t b, int32_t a);
  static const LayoutGrid* TileGrid();
};

// The map view; created by the world set-up.
extern Tgk_MapCtrl* MapView;
