/*
 * Turns pointer input into widget events and canvases into draw calls, both from one flat list of
 * draw items. Collect fills that list in drawing order from cached canvas trees; BuildOverlay
 * walks it forwards to draw, and RaycastIn walks it backwards to hit-test. BeginFrame samples the
 * pointers and records what each one hits, AfterUpdate turns those samples into events through
 * Dispatch and Send, and EndFrame passes the hover result to the buttons. PointerState, keyed by
 * pointer id, carries a press across frames, so these steps depend on running in that order.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

namespace eng {

namespace {

template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* p) {
  // Registering the same object twice keeps its one entry and its place in the list.
  for (const auto& r : list)
    if (r.get() == p) return;
  list.emplace_back(p);
}

template <class T>
void RemoveOne(std::vector<Ref<T>>& list, T* p) {
  // Entries whose object is gone are swept out here too, whichever object is being unregistered.
  list.erase(std::remove_if(list.begin(), list.end(), [p](const Ref<T>& r) { return !r || r.get() == p; }),
             list.end());
}

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give a zero size, not a negative one: x spans 0 to 10 and 20 to 30
  // give x0 = 20 and x1 = 10, so the width is max(0, -10) = 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
  if (auto* r = scene.engine().service<Renderer>()) {
    screenW_ = r->screenWidth();
    screenH_ = r->screenHeight();
  }
}

UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas* c) {
  AddUnique(canvases_, c);
  // Applied at once, because a canvas enabled in mid-frame can be raycast before SetScreenSize
  // runs again.
  c->ApplyScreenSize(screenW_, screenH_);
}
void UiSystem::Unregister(Canvas* c) { RemoveOne(canvases_, c); }
void UiSystem::Register(Button* b) { AddUnique(buttons_, b); }
void UiSystem::Unregister(Button* b) { RemoveOne(buttons_, b); }
void UiSystem::Register(ScrollView* s) { AddUnique(scrollViews_, s); }
void UiSystem::Unregister(ScrollView* s) { RemoveOne(scrollViews_, s); }

void UiSystem::SetScreenSize(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  const bool changed = w != screenW_ || h != screenH_;
  screenW_ = w;
  screenH_ = h;
  // Each canvas's own size is compared as well, so one that missed an earlier change is corrected
  // even when the system's size stands still.
  for (const auto& c : canvases_)
    if (c && (changed || c->screenWidth() != w || c->screenHeight() != h)) c->ApplyScreenSize(w, h);
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> roots;
  RootCanvases(roots);
  return roots;
}

void UiSystem::RootCanvases(std::vector<Canvas*>& roots) const {
  roots.clear();
  for (const auto& r : canvases_) {
    Canvas* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    GameObject* parent = c->gameObject()->parent();
    // A canvas below another is already part of that one's tree; listing it as a root too would
    // collect its graphics twice.
    if (parent && OutermostCanvas(parent)) continue;
    roots.push_back(c);
  }
  // Creation indices are unique, so this order is total and a plain sort
  // (which needs no buffer) keeps registration order among equal orders.
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    // For example, sorting orders 0, 5, 0 with creation indices 7, 3, 9 come out as indices 7, 9,
    // 3.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationIndex() < b->creationIndex();
  });
}

// Stores the subtree in pre-order, parents before children. A root with children A and B, where A
// has a child A1, becomes root, A, A1, B with ends 4, 3, 3, 4, so jumping to a node's end skips
// its whole subtree.
void UiSystem::AddToTree(Tree& t, GameObject* go) {
  const auto at = static_cast<std::uint32_t>(t.nodes.size());
  Node n;
  n.go = go;
  n.rectTransform = go->GetComponent<RectTransform>();
  n.firstGraphic = static_cast<std::uint32_t>(t.graphics.size());
  // A graphic without a RectTransform has no rectangle to draw or hit.
  if (n.rectTransform)
    for (const auto& comp : go->components())
      if (auto* g = dynamic_cast<Graphic*>(comp.get())) t.graphics.push_back(g);
  // Counted before the children are added, so the range covers this object's own graphics and
  // nothing below it.
  n.graphicCount = static_cast<std::uint32_t>(t.graphics.size()) - n.firstGraphic;
  t.nodes.push_back(n);
  for (GameObject* child : go->children()) AddToTree(t, child);
  // Reached by index, because the recursive calls push into the same vector and may move its
  // elements.
  t.nodes[at].end = static_cast<std::uint32_t>(t.nodes.size());
}

const UiSystem::Tree& UiSystem::TreeOf(GameObject* root) {
  // The trees hold raw pointers, so a new structure version drops them all before any is read.
  if (structureVersion_ != scene_.structureVersion()) {
    trees_.clear();
    structureVersion_ = scene_.structureVersion();
  }
  for (const Tree& t : trees_)
    if (t.root == root) return t;
  // Adding a tree may move the others, so a returned reference holds only until the next TreeOf
  // call. Collect finishes walking one tree before asking for another.
  Tree& t = trees_.emplace_back();
  t.root = root;
  AddToTree(t, root);
  return t;
}

void UiSystem::Collect(std::vector<DrawItem>& out) {
  out.clear();
  viewports_.clear();
  // Gathered before the walk, since CollectNode recognises a clipping node by finding its object
  // in this list.
  for (const auto& s : scrollViews_)
    if (s && s->isActiveAndEnabled())
      if (RectTransform* v = s->viewRect()) viewports_.push_back(v->gameObject());
  RootCanvases(roots_);
  for (Canvas* c : roots_) {
    // A root canvas may still sit under a plain object; that parent's rectangle, if it has one,
    // gives the size the canvas is laid out in.
    const GameObject* parent = c->gameObject()->parent();
    const RectTransform* outer = parent ? parent->GetComponent<RectTransform>() : nullptr;
    CollectNode(TreeOf(c->gameObject()), 0, c, false, {}, outer ? outer->rect().size() : Vector2{}, out);
  }
}

// Each rectangle is laid out once, from its parent's, rather than by every
// reader walking up to the canvas again. Returns the index past the subtree.
std::uint32_t UiSystem::CollectNode(const Tree& t, std::uint32_t i, Canvas* canvas, bool clipped, Rect clip,
                                    Vector2 parentSize, std::vector<DrawItem>& out) const {
  const Node& n = t.nodes[i];
  // Returning the end index passes over the children as well, without visiting them.
  if (!n.go->activeInHierarchy()) return n.end;
  RectTransform* rt = n.rectTransform;
  const Rect own = rt ? rt->RectIn(parentSize) : Rect{};
  if (rt && std::find(viewports_.begin(), viewports_.end(), n.go) != viewports_.end()) {
    const Rect r = rt->screenRect();
    // Nested viewports narrow the clip to their overlap. Both clip and clipped are by-value
    // parameters, so the change reaches this node's graphics and its descendants but not its
    // siblings.
    clip = clipped ? Intersect(clip, r) : r;
    clipped = true;
  }
  for (std::uint32_t g = n.firstGraphic; g < n.firstGraphic + n.graphicCount; ++g)
    if (Graphic* graphic = t.graphics[g]; graphic->enabled()) out.push_back({graphic, rt, canvas, own, clipped, clip});
  // There is no increment: each call returns the index past the child's subtree, which is where
  // the next sibling starts.
  for (std::uint32_t c = i + 1; c < n.end;) c = CollectNode(t, c, canvas, clipped, clip, rt ? own.size() : Vector2{}, out);
  return n.end;
}

GameObject* UiSystem::RaycastIn(const std::vector<DrawItem>& items, Vector2 p) const {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const DrawItem& d = *it;
    if (!d.graphic->raycastTarget) continue;
    // The clip is in screen pixels, so it is tested with the raw point; the graphic's own
    // rectangle needs the point converted to its canvas first.
    if (d.clipped && !d.clip.Contains(p)) continue;
    if (d.rectTransform->ContainsCanvasPoint(d.canvas->ScreenToCanvas(p), d.rect)) return d.graphic->gameObject();
  }
  return nullptr;
}

GameObject* UiSystem::Raycast(Vector2 screenPoint) {
  Collect(items_);
  return RaycastIn(items_, screenPoint);
}

// Tests whether components are enabled but not whether objects are active, so callers drop an
// inactive hit beforehand.
GameObject* UiSystem::FindTarget(GameObject* from, PointerEventKind kind) const {
  for (GameObject* g = from; g; g = g->parent())
    for (const auto& c : g->components())
      if (c->enabled() && TakesPointerEvent(*c, kind)) return g;
  return nullptr;
}

GameObject* UiSystem::FindDragTarget(GameObject* from) const {
  for (GameObject* g = from; g; g = g->parent())
    for (const auto& c : g->components())
      if (c->enabled() && TakesDrag(*c)) return g;
  return nullptr;
}

// The event is taken by value so that the canvas fields can be filled in for this target alone. A
// null target is accepted, which lets Dispatch pass on empty references unchecked.
void UiSystem::Send(GameObject* target, PointerEventKind kind, PointerEvent e) const {
  if (!target || target->destroyPending() || !target->activeInHierarchy()) return;
  if (Canvas* c = OutermostCanvas(target)) {
    e.canvas = c;
    e.canvasPosition = c->ScreenToCanvas(e.position);
    e.pressCanvasPosition = c->ScreenToCanvas(e.pressPosition);
  }
  // A handler may add components or disable its neighbours: walk a snapshot
  // and re-check each one before calling it.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components())
    if (TakesPointerEvent(*c, kind)) receivers.emplace_back(c.get());
  for (const auto& r : receivers)
    if (r && r->isActiveAndEnabled()) SendPointerEvent(*r, kind, e);
}

bool UiSystem::AnyButton() const {
  return std::any_of(buttons_.begin(), buttons_.end(), [](const Ref<Button>& b) { return b.get() != nullptr; });
}

void UiSystem::BeginFrame() {
  if (auto* r = scene_.engine().service<Renderer>()) SetScreenSize(r->screenWidth(), r->screenHeight());
  // Collecting every graphic is most of the cost of a frame's UI, and most
  // frames need no raycast: the mouse's only use while nothing is pressed is
  // the buttons' hover look, and a watched match shows no button. Collect on
  // the first point that must be hit-tested.
  bool collected = false;
  // Later points reuse the first collection, which holds because no event handler runs inside
  // BeginFrame.
  auto hitAt = [&](Vector2 p) {
    if (!collected) Collect(items_);
    collected = true;
    return RaycastIn(items_, p);
  };
  Input& input = scene_.engine().input();
  // A mouse nobody has moved or pressed (a headless run) is over nothing.
  const Vector2 mouse = input.mousePosition();
  mouseSeen_ = mouseSeen_ || mouse.x != 0.0f || mouse.y != 0.0f || input.GetMouseButton() ||
               input.GetMouseButtonDown() || input.GetMouseButtonUp();
  const bool hoverShown = mouseSeen_ && AnyButton();

  samples_.clear();
  hover_ = nullptr;
  hoverSkipped_ = false;
  std::vector<int>& seen = seenPointers_;
  seen.clear();
  input.ForEachPointer([&](const Pointer& p) {
    seen.push_back(p.id);
    const PointerState* st = nullptr;
    if (auto it = pointers_.find(p.id); it != pointers_.end()) st = &it->second;
    const bool wasDown = st && st->down;
    Sample s;
    s.id = p.id;
    s.position = p.position;
    // Edges fed before the frame began are already cleared; the held state
    // against ours tells the rest. A tap inside one frame is a press and a
    // release together.
    s.press = !wasDown && (p.pressed || p.held);
    // With wasDown and held both false but pressed true, press and release both come out true; a
    // pointer down last frame and no longer held gives release alone.
    s.release = (wasDown || s.press) && !p.held;
    // A held pointer is sampled without any edge too, because that sample carries the drag
    // movement.
    const bool dispatched = s.press || s.release || wasDown;
    const bool hovers = p.id == -1;
    if (dispatched || (hovers && hoverShown)) s.hit = hitAt(p.position);
    if (hovers) {
      hover_ = s.hit;
      hoverSkipped_ = !dispatched && !hoverShown && mouseSeen_;
      hoverPosition_ = p.position;
    }
    if (dispatched) samples_.push_back(s);
  });
  // Touches that disappeared while held are released where last seen.
  for (auto& [id, st] : pointers_) {
    if (!st.down || std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    Sample s;
    s.id = id;
    s.position = st.lastPosition;
    s.release = true;
    s.hit = hitAt(st.lastPosition);
    samples_.push_back(s);
  }

  scrollDelta_ = input.scrollDelta();
  scrollHit_ = nullptr;
  if (scrollDelta_.x != 0.0f || scrollDelta_.y != 0.0f) {
    scrollPosition_ = input.mousePosition();
    scrollHit_ = hitAt(scrollPosition_);
  }
}

void UiSystem::Dispatch(const Sample& s) {
  auto [slot, fresh] = pointers_.try_emplace(s.id);
  PointerState& st = slot->second;
  // Without a press there is nothing to continue, so the entry just made is removed again;
  // pointers_ thus keeps entries for presses in progress only.
  if (fresh && !s.press) {
    pointers_.erase(slot);
    return;
  }
  PointerEvent e;
  e.pointerId = s.id;
  e.position = s.position;
  e.hit = s.hit.get();

  if (s.press) {
    st = PointerState{};
    st.down = true;
    st.pressPosition = st.lastPosition = s.position;
    GameObject* hit = s.hit.get();
    // Update ran after the hit was recorded and may have deactivated the object.
    if (hit && !hit->activeInHierarchy()) hit = nullptr;
    e.pressPosition = s.position;
    // The three targets are looked up separately and can differ: pressing a button inside a scroll
    // view can give the button the press and click, and the scroll view the drag.
    st.pressTarget = FindTarget(hit, PointerEventKind::Down);
    st.clickTarget = FindTarget(hit, PointerEventKind::Click);
    st.dragTarget = FindDragTarget(hit);
    st.clickable = true;
    e.pressed = st.pressTarget.get();
    Send(st.pressTarget.get(), PointerEventKind::Down, e);
  }
  if (!st.down) return;

  e.pressPosition = st.pressPosition;
  e.delta = s.position - st.lastPosition;
  e.pressed = st.pressTarget.get();
  e.dragging = st.dragging;
  // Scales with screen height: 10 pixels at 720 lines, 20 at 1440.
  const float threshold = kDragThreshold * static_cast<float>(screenH_) / 720.0f;
  // Without a drag target this branch is never taken, so the press stays clickable however far it
  // moves.
  if (!st.dragging && st.dragTarget && (s.position - st.pressPosition).magnitude() >= threshold) {
    st.dragging = true;
    st.clickable = false;
    e.dragging = true;
    if (st.pressTarget && st.pressTarget.get() != st.dragTarget.get()) {
      Send(st.pressTarget.get(), PointerEventKind::Up, e);
      // Cleared so that the release below does not send a second up.
      st.pressTarget = nullptr;
      e.pressed = nullptr;
    }
    Send(st.dragTarget.get(), PointerEventKind::BeginDrag, e);
    // The first drag carries this sample's delta, not the whole distance since the press: two
    // 6-pixel moves at 720 lines start a drag on the second, with a delta of 6.
    Send(st.dragTarget.get(), PointerEventKind::Drag, e);
  } else if (st.dragging && (e.delta.x != 0.0f || e.delta.y != 0.0f)) {
    Send(st.dragTarget.get(), PointerEventKind::Drag, e);
  }
  st.lastPosition = s.position;

  if (s.release) {
    Send(st.pressTarget.get(), PointerEventKind::Up, e);
    GameObject* hit = s.hit.get();
    if (hit && !hit->activeInHierarchy()) hit = nullptr;
    // Targets are compared, not hit objects, so a press may slide between two children of one
    // button and still click.
    if (st.clickable && st.clickTarget && FindTarget(hit, PointerEventKind::Click) == st.clickTarget.get())
      Send(st.clickTarget.get(), PointerEventKind::Click, e);
    if (st.dragging) Send(st.dragTarget.get(), PointerEventKind::EndDrag, e);
    // Done last, because st refers to the entry being erased.
    pointers_.erase(s.id);
  }
}

void UiSystem::AfterUpdate() {
  for (const Sample& s : samples_) Dispatch(s);
  samples_.clear();
  // The reference is empty if the object was destroyed during the update, and the wheel movement
  // is then dropped.
  if (scrollHit_) {
    GameObject* hit = scrollHit_.get();
    if (hit->activeInHierarchy()) {
      PointerEvent e;
      e.position = e.pressPosition = scrollPosition_;
      e.scrollDelta = scrollDelta_;
      e.hit = hit;
      Send(FindTarget(hit, PointerEventKind::Scroll), PointerEventKind::Scroll, e);
    }
    scrollHit_ = nullptr;
  }
}

void UiSystem::EndFrame() {
  // A button shown during the frame still gets its hover look at once.
  if (hoverSkipped_ && AnyButton()) hover_ = Raycast(hoverPosition_);
  hoverSkipped_ = false;
  GameObject* hover = hover_.get();
  for (const auto& b : buttons_) {
    if (!b) continue;
    GameObject* go = b->gameObject();
    b->RefreshLook(hover && hover->IsChildOf(go));  // IsChildOf counts the object itself
  }
}

void UiSystem::BuildOverlay(DrawList2D& out, int screenWidth, int screenHeight) {
  if (screenWidth != screenW_ || screenHeight != screenH_) SetScreenSize(screenWidth, screenHeight);
  // Collected afresh, since objects may have moved or changed since the list was last filled.
  Collect(items_);
  UiDrawContext ctx;
  ctx.out = &out;
  ctx.ui = this;
  // One context is refilled for each item, so the returned reference describes an item only until
  // the next call.
  auto contextFor = [&ctx](const DrawItem& d) -> const UiDrawContext& {
    ctx.scale = d.canvas->scaleFactor();
    ctx.clipped = d.clipped;
    ctx.clip = d.clip;
    ctx.rect = d.rect;
    return ctx;
  };
  // Texts rasterise everything first, so no atlas grows while quads point at it.
  for (const DrawItem& d : items_) d.graphic->PrepareDraw(contextFor(d));
  for (const DrawItem& d : items_) d.graphic->Draw(contextFor(d));
}

}  // namespace eng
