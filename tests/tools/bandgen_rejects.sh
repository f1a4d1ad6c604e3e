#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The band table generator refuses a malformed row and names its file, line
# and field:  bandgen_rejects.sh BANDGEN DATA_DIR
set -euo pipefail
bandgen=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "bandgen_rejects: $*" >&2; exit 1; }

# The data as it is generates, both families of tables.
cp "$data"/*.csv "$work"/
"$bandgen" "$work" "$work/out.cpp" || fail "the real data was refused"
"$bandgen" --timing "$work" "$work/out.cpp" || fail "the real timing data was refused"

mode=()
check() {  # FILE LINE OLD NEW EXPECTED-MESSAGE: OLD becomes NEW on that line
  cp "$data"/*.csv "$work"/
  sed -i "$2s|$3|$4|" "$work/$1"
  local out status=0
  out=$("$bandgen" "${mode[@]}" "$work" "$work/out.cpp" 2>&1) || status=$?
  [ "$status" -ne 0 ] || fail "$1 line $2 ($3 -> $4) was accepted"
  grep -qF "$5" <<<"$out" || fail "$1 line $2: expected \"$5\", got: $out"
}
check eutra_bands.csv 27 '^28,FDD,758,' '28,FDD,75x8,' "eutra_bands.csv:27: field 'dl_low_mhz': \"75x8\" is not a decimal number of MHz"
check eutra_bands.csv 2 '^1,FDD,' '1,FDX,' "eutra_bands.csv:2: field 'duplex': \"FDX\" is not FDD, TDD, SDL or SUL"
check eutra_bands.csv 3 '^2,FDD,1930,' '1,FDD,1930,' "eutra_bands.csv:3: field 'band': repeats band 1"
check utra_bands.csv 3 ',12 37 62 ' ',12 37 ' "utra_bands.csv:3: field 'add_ul_uarfcn': does not pair one to one"
check nr_bands.csv 2 '422000,20,434000' '422000,20,434001' "nr_bands.csv:2: field 'dl_nref_last': is not on the raster"
check nr_ssb_raster.csv 2 '^n1,15,A,' 'n1,15,Q,' "nr_ssb_raster.csv:2: field 'ssb_pattern'"
check nr_global_raster.csv 2 ',5,0,0,' ',5,0,' "nr_global_raster.csv:2: has 17 fields, the header 18"
# The synchronization raster's formula columns.
check nr_global_raster.csv 2 ',1\.\.2499,' ',1-2499,' "nr_global_raster.csv:2: field 'gscn_n_range': \"1-2499\" is not a range FIRST..LAST"
check nr_global_raster.csv 3 ',3000000,1440,,1,7499$' ',3000000,1440,,0,7499' "nr_global_raster.csv:3: field 'gscn_per_n': is not a positive step"
check nr_global_raster.csv 2 ',0,1200,50,3,0$' ',0,1200,,3,0' "nr_global_raster.csv:2: field 'ssref_m_step_khz': is empty where gscn_m_set is given"
# The carrier-level tables.
check nr_channel_bandwidths.csv 2 '^n1,FR1,' 'n1,FR3,' "nr_channel_bandwidths.csv:2: field 'fr': \"FR3\" is not FR1, FR2 or FR2-2"
check nr_channel_bandwidths.csv 2 ',FDD,15,5 10 ' ',FDD,15,5 1x0 ' "nr_channel_bandwidths.csv:2: field 'bandwidths_mhz'"
check nr_channel_bandwidths.csv 2 ',FDD,15,' ',FDD,16,' "nr_channel_bandwidths.csv:2: field 'scs_khz': \"16\" is no NR SCS"
check nr_transmission_bandwidth.csv 3 ',25,242.5,' ',25,242,' "nr_transmission_bandwidth.csv:3: field 'min_guard_khz': does not follow from the bandwidth and N_RB"
check eutra_channel_bandwidths.csv 5 '^4,FDD,Y,' '4,FDD,X,' "eutra_channel_bandwidths.csv:5: field 'bw_1_4': \"X\" is not Y, N or empty"
check eutra_channel_bandwidths.csv 5 ',1.4 3 5 10 15 20,' ',3 5 10 15 20,' "eutra_channel_bandwidths.csv:5: field 'bandwidths_mhz': is not the bandwidths marked Y"
check nr_coreset0.csv 15 ',min channel BW 5 or 10 MHz,1,1,' ',min channel BW 5 or 10 MHz,16,1,' "nr_coreset0.csv:15: field 'index': is not 0 to 15"
# A band's own rules name a band and tables that exist.
check nr_carrier_rules.csv 2 '^n46,' 'n45,' "nr_carrier_rules.csv:2: field 'band': \"n45\" is no band of nr_bands.csv"
check nr_carrier_rules.csv 2 ',13-1A 13-4A,' ',13-1A 13-4B,' "nr_carrier_rules.csv:2: field 'coreset0_tables': \"13-4B\" is no table of nr_coreset0.csv"
check nr_single_channel_bandwidths.csv 2 '^n28,' 'n27,' "nr_single_channel_bandwidths.csv:2: field 'band': \"n27\" is no band of nr_bands.csv"
check nr_ssb_raster_bandwidths.csv 2 '^n79,30,8480,16,' 'n79,30,8481,16,' "nr_ssb_raster_bandwidths.csv:2: field 'gscn_first': names no row of nr_ssb_raster.csv"
# The timing tables, checked against their own arithmetic.
mode=(--timing)
check lte_tdd.csv 4 '^2,5,D,S,U,D,' '2,5,D,S,U,X,' "lte_tdd.csv:4: field 'sf3': \"X\" is not D, S or U"
check lte_tdd.csv 4 ',DSUDDDSUDD,' ',DSUDDDSUDU,' "lte_tdd.csv:4: field 'pattern': is not the subframes sf0 to sf9"
check lte_tdd.csv 5 '^3,10,' '3,5,' "lte_tdd.csv:5: field 'switch_point_periodicity_ms': does not match the special subframes"
check lte_special_subframes.csv 16 ',4384,(2+X)\*2192,4384,' ',4384,(2+X)*2192,4385,' "lte_special_subframes.csv:16: field 'gp_ts': DwPTS, GP and UpPTS do not fill 30720 T_s"
check lte_special_subframes.csv 16 ',(2+X)\*2192,' ',(2+X)*2560,' "lte_special_subframes.csv:16: field 'uppts_ts_expr'"
check lte_special_subframes.csv 16 ',10,2,2,2+X,' ',10,3,2,2+X,' "lte_special_subframes.csv:16: field 'gp_symbols': the symbols do not fill the subframe"
echo "bandgen_rejects: every malformed row was refused with its place"
