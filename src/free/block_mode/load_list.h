#pragma once
// The load list under a transformer: a table of its low-voltage circuits
// framed by two invisible sentinels (kind 255) that carry the circuit
// flags and the table settings, and the circuit drops above it. A drawn
// table is read back into the schedule, edited in the grid dialog and
// drawn anew; the transformer panel's OK generates the first one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace block {

// "0"/"1" texts of the low 4, 8, 16 or 32 bits, most significant first,
// and back (a text of another length gives 0; any character but "1"
// counts 0). The 32-bit pattern may have bit 31 set.
std::string BitString4(int32_t n);
std::string BitString8(int32_t n);
std::string BitString16(int32_t n);
std::string BitString32(int32_t n);
int32_t BitsToValue4(const std::string& bits);
int32_t BitsToValue8(const std::string& bits);
int32_t BitsToValue16(const std::string& bits);
int32_t BitsToValue32(const std::string& bits);

// The start sentinel's four words from the schedule's breaker-swap and
// meter flags (grid rows 2..31 and 32..61), and back.
std::array<int32_t, 4> ScheduleFlagWords();
void ReadScheduleFlagWords(const std::array<int32_t, 4>& words);

// Reads the table of the two selected sentinels of the current surface
// back into the schedule, shows the grid dialog when showDialog is 1, and
// draws table and drops anew. Refuses (a message, nothing changed) a
// selection it cannot edit and a table larger than the schedule holds.
void EditTrLoadList(int showDialog);

// The grid dialog in mode 1 (a new table) or 2 (re-edit), shown modally;
// it leaves what it confirmed in generators::Schedule. Installed by the
// windows; without it the table is drawn from the schedule as it is.
inline std::function<void(int mode)> ShowGridDialog;

// One circuit drop centred on x with anchor y; position 1 the first drop,
// 2 the last (draws the bus from the first), 0 one between (a dot).
void DrawLoadCircuitMccb(int s, int position, int x, int y, int group);
void DrawLoadCircuitElb(int s, int position, int x, int y, int group);
void DrawLoadCircuitMeter(int s, int x, int y, int group);

// The transformer OK's secondary circuits: CT labels, trunk, drops and
// the load list, grouped and rebuilt. firstElement is the index of the
// OK's rating text; ctPrimary the secondary CT's primary current (CP932);
// circuitCount the panel's count, given back as the dialog left it.
void GenerateTrSecondaryCircuits(int w, int firstElement, const std::string& ctPrimary, int& circuitCount);

}  // namespace block
