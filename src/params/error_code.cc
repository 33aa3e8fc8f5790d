#include "params/error_code.h"

#include <iterator>

namespace seeker {

namespace {

// The message table, in Windows-1250; the comments show the texts.
constexpr std::string_view kErrorMessages[] = {
    // 0: >> NINCS HIBA!
    ">> NINCS HIBA!",
    // 1: >> Nem megfelelő a paraméterek száma...
    ">> Nem megfelel\xF5"
    " a param\xE9"
    "terek sz\xE1"
    "ma...",
    // 2: >> Nem lehet a MintaFile-t olvasásra megnyitni...
    ">> Nem lehet a MintaFile-t olvas\xE1"
    "sra megnyitni...",
    // 3: >> Nem lehet az EredményFile-t írásra megnyitni...
    ">> Nem lehet az Eredm\xE9"
    "nyFile-t \xED"
    "r\xE1"
    "sra megnyitni...",
    // 4: >> Nem megfelelő a paraméter-használat...
    ">> Nem megfelel\xF5"
    " a param\xE9"
    "ter-haszn\xE1"
    "lat...",
    // 5: >> Túl kevés az elérhető memória...
    ">> T\xFA"
    "l kev\xE9"
    "s az el\xE9"
    "rhet\xF5"
    " mem\xF3"
    "ria...",
    // 6: >> Túl hosszú a KulcsSzó/KulcsFile...
    ">> T\xFA"
    "l hossz\xFA"
    " a KulcsSz\xF3"
    "/KulcsFile...",
    // 7: >> A MintaFile túl hosszú sort tartalmaz...
    ">> A MintaFile t\xFA"
    "l hossz\xFA"
    " sort tartalmaz...",
    // 8: >> Az asszociatív kereséshez kevés a memória...
    ">> Az asszociat\xED"
    "v keres\xE9"
    "shez kev\xE9"
    "s a mem\xF3"
    "ria...",
    // 9: >> Nem lehet a KulcsFile-t olvasásra megnyitni...
    ">> Nem lehet a KulcsFile-t olvas\xE1"
    "sra megnyitni...",
    // 10: >> Elentmondás a paraméterek között...
    ">> Elentmond\xE1"
    "s a param\xE9"
    "terek k\xF6"
    "z\xF6"
    "tt...",
    // 11: >> A ParaméterFile hiányzik...
    ">> A Param\xE9"
    "terFile hi\xE1"
    "nyzik...",
    // 12: >> A ParaméterFile hibás...
    ">> A Param\xE9"
    "terFile hib\xE1"
    "s...",
    // 13: >> Nem megfelelő a paraméterérték...
    ">> Nem megfelel\xF5"
    " a param\xE9"
    "ter\xE9"
    "rt\xE9"
    "k...",
    // 14: >> A MintaFile hiányzik...
    ">> A MintaFile hi\xE1"
    "nyzik...",
    // 15: >> A KulcsFile hiányzik...
    ">> A KulcsFile hi\xE1"
    "nyzik...",
    // 16: >> A PozícióFile tartalma túl nagy...
    ">> A Poz\xED"
    "ci\xF3"
    "File tartalma t\xFA"
    "l nagy...",
    // 17: >> Nem lehet a JegyzetFile-t írásra megnyitni...
    ">> Nem lehet a JegyzetFile-t \xED"
    "r\xE1"
    "sra megnyitni...",
    // 18: >> A KulcsFile megadása hiányzik...
    ">> A KulcsFile megad\xE1"
    "sa hi\xE1"
    "nyzik...",
    // 19: >> A kijelölt meghajtóra nem lehet file-t menteni...
    ">> A kijel\xF6"
    "lt meghajt\xF3"
    "ra nem lehet file-t menteni...",
    // 20: >> Nem lehet a SegédMintaFile-t írásra megnyitni...
    ">> Nem lehet a Seg\xE9"
    "dMintaFile-t \xED"
    "r\xE1"
    "sra megnyitni...",
    // 21: [ez az utolsó üzenet!]
    "[ez az utols\xF3"
    " \xFC"
    "zenet!]",
    // 22: >> Nem lehet a PozícióFile-t írásra megnyitni...
    ">> Nem lehet a Poz\xED"
    "ci\xF3"
    "File-t \xED"
    "r\xE1"
    "sra megnyitni...",
};
static_assert(std::size(kErrorMessages) == kErrorCodeCount);

}  // namespace

std::string_view ErrorMessage(ErrorCode code) {
  return kErrorMessages[static_cast<int>(code)];
}

}  // namespace seeker
