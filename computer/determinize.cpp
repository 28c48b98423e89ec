/*
 * Redeals the other players' hands at random from the open squares the given seat cannot see,
 * changing the state in place. Those squares first all go back to undrawn, then each rival chit
 * draws one without repeats. The seat's own hand stays as it is.
 */
#include "determinize.h"

#include <array>
#include <cstdint>

namespace ardovance {

void redealUnseen(GameState& s, int seat, Random& random) {
  const int columns = s.options.columnCount;
  const int rows = s.options.rowCount;
  const int slots = s.options.chitsPerHand;

  // The seat's own chits are the only open squares it knows the place of.
  std::array<std::array<bool, maxRows>, maxColumns> seen{};
  for (int i = 1; i <= slots; ++i) {
    const Chit& chit = s.players[seat].hand[i];
    if ((chit.inHand || chit.blocked) && !chit.isBlank()) seen[chit.column()][chit.row()] = true;
  }
  std::array<std::uint16_t, maxColumns * maxRows> unseen{};
  int count = 0;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (s.pool.squareStatus[c][r] != squareOpen || seen[c][r]) continue;
      s.pool.undrawn[c][r] = true;
      unseen[count++] = static_cast<std::uint16_t>(c * maxRows + r);
    }
  }
  // A partial shuffle: each chit held by another player is drawn from what
  // is left.
  for (int p = 1; p <= s.playerCount; ++p) {
    if (p == seat) continue;
    for (int i = 1; i <= slots; ++i) {
      Chit& chit = s.players[p].hand[i];
      if (!chit.inHand && !chit.blocked) continue;
      // More rival chits than unseen squares: the slot is left empty.
      if (count == 0) {
        chit.inHand = false;
        chit.blocked = false;
        continue;
      }
      const int pick = random.below(count);
      const int square = unseen[pick];
      // The last entry fills the gap: with count 5 and pick 1, entry 4 moves to 1 and count
      // becomes 4.
      unseen[pick] = unseen[--count];
      const int c = square / maxRows;
      const int r = square % maxRows;
      s.pool.undrawn[c][r] = false;
      chit.letter = static_cast<char>('A' + c);
      chit.number = static_cast<std::int16_t>(r + 1);
      chit.inHand = true;
      // A blocked chit or a blank is also redealt as an ordinary one.
      chit.blocked = false;
    }
  }
}

}  // namespace ardovance
