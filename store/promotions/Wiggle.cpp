/*
 * Runs one endless tween sequence on a node in place of the tweens the node had.
 */
#include "store/promotions/Wiggle.h"

#include "engine/Node.h"
#include "engine/SequenceHandle.h"
#include "engine/TweenManager.h"

namespace store {

void Wiggle::play(engine::TweenManager& tweens, engine::Node& node, float restY, float rise, float step,
                  std::initializer_list<float> angles) {
    // Keeps a second play from adding a second loop; setTarget below lets this call find the
    // sequence.
    tweens.killTarget(&node);
    engine::SequenceHandle seq = tweens.sequence();
    // With three angles and a step of 0.1, a round lasts 0.8 + 6 * 0.1 = 1.4 seconds.
    seq.appendInterval(0.3f).appendInterval(0.5f);
    seq.append(tweens.rotateLocal(node, 0, step));
    seq.append(tweens.moveLocalY(node, restY + rise, step));
    for (float angle : angles)
        seq.append(tweens.rotateLocal(node, angle, step));
    seq.append(tweens.moveLocalY(node, restY, step));
    seq.setLoops(-1).setTarget(&node);
}

}  // namespace store
