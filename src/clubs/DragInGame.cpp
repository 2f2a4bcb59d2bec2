/*
 * Looks the panel up on first need and reuses it while the reference holds.
 */
#include "clubs/DragInGame.h"

#include "clubs/LineUpInGame.h"
#include "engine/core/Scene.h"

LineUpBoard* DragInGame::board() {
  if (!lineu) lineu = scene().FindObjectOfType<LineUpInGame>();
  return lineu.get();
}
