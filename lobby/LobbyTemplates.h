#pragma once

namespace engine {
class Templates;
}

namespace lobby {

// The lobby's templates built in code: the play strip and its button, the stake row, the
// variations picker, the profile bar and header, and the coin and chip notices.
class LobbyTemplates {
  public:
    static void registerAll(engine::Templates& templates);
};

}  // namespace lobby
