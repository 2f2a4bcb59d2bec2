/*
 * Looks the editor up on first need and reuses it while the reference holds.
 */
#include "clubs/DragPlayer.h"

#include "clubs/LineUpFriend.h"
#include "engine/core/Scene.h"

LineUpBoard* DragPlayer::board() {
  if (!lineup_) lineup_ = scene().FindObjectOfType<LineUpFriend>();
  return lineup_.get();
}
