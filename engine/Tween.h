#pragma once

// The tween library: TweenManager (engine.tweens()) makes tweens and sequences and hands out
// TweenHandle and SequenceHandle values to control them.
#include "engine/AlphaTarget.h"
#include "engine/ColorTarget.h"
#include "engine/Ease.h"
#include "engine/SequenceHandle.h"
#include "engine/TweenHandle.h"
#include "engine/TweenManager.h"
