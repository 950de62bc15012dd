// The countries of ISO 3166-1 as the services name them: 0 for none, then the 249 officially assigned alpha-2
// codes, 1 to 249, in the order of the standard's list by English short name (the United States before UM).
#pragma once

#include <corservices/Export.h>

#include <cstdint>

// The codes in value order, from 1; each enumerator of CountryName is named after its code.
#define CORSERVICES_COUNTRY_CODES(X) \
    X(AF) X(AX) X(AL) X(DZ) X(AS) X(AD) X(AO) X(AI) X(AQ) X(AG) \
    X(AR) X(AM) X(AW) X(AU) X(AT) X(AZ) X(BS) X(BH) X(BD) X(BB) \
    X(BY) X(BE) X(BZ) X(BJ) X(BM) X(BT) X(BO) X(BQ) X(BA) X(BW) \
    X(BV) X(BR) X(IO) X(BN) X(BG) X(BF) X(BI) X(CV) X(KH) X(CM) \
    X(CA) X(KY) X(CF) X(TD) X(CL) X(CN) X(CX) X(CC) X(CO) X(KM) \
    X(CG) X(CD) X(CK) X(CR) X(CI) X(HR) X(CU) X(CW) X(CY) X(CZ) \
    X(DK) X(DJ) X(DM) X(DO) X(EC) X(EG) X(SV) X(GQ) X(ER) X(EE) \
    X(ET) X(FK) X(FO) X(FJ) X(FI) X(FR) X(GF) X(PF) X(TF) X(GA) \
    X(GM) X(GE) X(DE) X(GH) X(GI) X(GR) X(GL) X(GD) X(GP) X(GU) \
    X(GT) X(GG) X(GN) X(GW) X(GY) X(HT) X(HM) X(VA) X(HN) X(HK) \
    X(HU) X(IS) X(IN) X(ID) X(IR) X(IQ) X(IE) X(IM) X(IL) X(IT) \
    X(JM) X(JP) X(JE) X(JO) X(KZ) X(KE) X(KI) X(KP) X(KR) X(KW) \
    X(KG) X(LA) X(LV) X(LB) X(LS) X(LR) X(LY) X(LI) X(LT) X(LU) \
    X(MO) X(MK) X(MG) X(MW) X(MY) X(MV) X(ML) X(MT) X(MH) X(MQ) \
    X(MR) X(MU) X(YT) X(MX) X(FM) X(MD) X(MC) X(MN) X(ME) X(MS) \
    X(MA) X(MZ) X(MM) X(NA) X(NR) X(NP) X(NL) X(NC) X(NZ) X(NI) \
    X(NE) X(NG) X(NU) X(NF) X(MP) X(NO) X(OM) X(PK) X(PW) X(PS) \
    X(PA) X(PG) X(PY) X(PE) X(PH) X(PN) X(PL) X(PT) X(PR) X(QA) \
    X(RE) X(RO) X(RU) X(RW) X(BL) X(SH) X(KN) X(LC) X(MF) X(PM) \
    X(VC) X(WS) X(SM) X(ST) X(SA) X(SN) X(RS) X(SC) X(SL) X(SG) \
    X(SX) X(SK) X(SI) X(SB) X(SO) X(ZA) X(GS) X(SS) X(ES) X(LK) \
    X(SD) X(SR) X(SJ) X(SZ) X(SE) X(CH) X(SY) X(TW) X(TJ) X(TZ) \
    X(TH) X(TL) X(TG) X(TK) X(TO) X(TT) X(TN) X(TR) X(TM) X(TC) \
    X(TV) X(UG) X(UA) X(AE) X(GB) X(US) X(UM) X(UY) X(UZ) X(VU) \
    X(VE) X(VN) X(VG) X(VI) X(WF) X(EH) X(YE) X(ZM) X(ZW)

namespace corservices {

struct CORSERVICES_API CountryName {
#define CORSERVICES_COUNTRY_ENUMERATOR(code) code,
    enum Enum : std::uint8_t {
        NotSpecified = 0,
        CORSERVICES_COUNTRY_CODES(CORSERVICES_COUNTRY_ENUMERATOR)
    };
#undef CORSERVICES_COUNTRY_ENUMERATOR

    // The number of countries: the values 1 to CountryCount are codes.
    static constexpr unsigned CountryCount = 249;

    CountryName& operator=(const CountryName&) { return *this; }
    CountryName& operator=(CountryName&&) { return *this; }
};

static_assert(CountryName::ZW == CountryName::CountryCount, "one enumerator per code");

}  // namespace corservices
