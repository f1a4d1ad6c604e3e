// SPDX-License-Identifier: GPL-3.0-or-later
// What the Interference Check keeps between runs: its transmitters as
// fields (an older file's written form read once), the side, the order and
// the harmonics, each stored value checked before it is used.
#include <QLocale>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <vector>

#include "ui/interference_window.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

using interference::kDefaultHarmonics;
using interference::kDefaultOrder;
using interference::kMaxHarmonics;
using interference::kMaxOrder;

// The fields of a stored transmitter, no longer than the window's own.
bool StoredFieldsFit(const interference::TransmitterFields& f) {
    return f.band.size() <= kBandNameChars && f.channel.size() <= kNumberChars &&
           f.bandwidthMhz.size() <= kNumberChars;
}

}  // namespace

void InterferenceWindow::RestoreFrom(const ToolSettings& settings) {
    cboSide_->setCurrentIndex(settings.Value("side", 0).toInt() == 1 ? 1 : 0);
    // The stored transmitters that read on the stored side, as many as the
    // window takes; the rest are dropped, and the status line says so. They
    // are stored as fields; an older file's written form ("B3:19575:20") is
    // read once, and its fields are stored from then on.
    std::vector<interference::TransmitterFields> stored;
    int unreadable = 0;
    int beyond = 0;
    const QVariantList fieldLists = settings.Value("transmitterFields").toList();
    for (const QVariant& entry : fieldLists) {
        const QStringList f = entry.toStringList();
        if (f.size() == 3) {
            stored.push_back({f[0].toStdString(), f[1].toStdString(), f[2].toStdString(), "."});
        } else {
            ++unreadable;
        }
    }
    if (fieldLists.isEmpty()) {
        constexpr int kMaxWritten = kBandNameChars + 2 * kNumberChars + 2;  // BAND:CHANNEL:BW
        for (const QString& written : settings.Value("transmitters").toStringList()) {
            auto fields = written.size() <= kMaxWritten
                              ? interference::SplitWritten(written.toStdString())
                              : Result<interference::TransmitterFields>(Refusal{});
            if (fields) {
                stored.push_back(*std::move(fields));
            } else {
                ++unreadable;
            }
        }
    }
    std::vector<interference::Transmitter> kept;
    int repeated = 0;
    for (const interference::TransmitterFields& fields : stored) {
        const auto t = StoredFieldsFit(fields) ? interference::ReadTransmitter(fields, Check().side)
                                               : Result<interference::Transmitter>(Refusal{});
        if (!t) {
            ++unreadable;
        } else if (std::any_of(kept.begin(), kept.end(), [&](const interference::Transmitter& k) {
                       return interference::SameCarrier(k, *t);
                   })) {
            ++repeated;
        } else if (kept.size() >= interference::kMaxTransmitters) {
            ++beyond;
        } else {
            kept.push_back(*t);
            ListTransmitter(fields);
        }
    }
    QStringList dropped;
    if (unreadable > 0) {
        dropped << QString("%1 unreadable").arg(unreadable);
    }
    if (repeated > 0) {
        dropped << QString("%1 repeated").arg(repeated);
    }
    if (beyond > 0) {
        dropped
            << QString("%1 beyond the first %2").arg(beyond).arg(interference::kMaxTransmitters);
    }
    if (!dropped.isEmpty()) {
        restoreNote_ = "dropped stored transmitters: " + dropped.join(", ");
    }
    bool ok = false;
    const int order = settings.Value("order", kDefaultOrder).toInt(&ok);
    txtOrder_->setValue(ok && order >= 1 && order <= kMaxOrder ? order : kDefaultOrder);
    const int harmonics = settings.Value("harmonics", kDefaultHarmonics).toInt(&ok);
    txtHarmonics_->setValue(ok && harmonics >= 1 && harmonics <= kMaxHarmonics ? harmonics
                                                                               : kDefaultHarmonics);
}

void InterferenceWindow::SaveTo(ToolSettings& settings) const {
    // Each transmitter's fields, decimals with a point so that any locale
    // reads them back.
    QVariantList fields;
    const QString sep = Q(separator_);
    for (const interference::TransmitterFields& t : Transmitters()) {
        fields << QStringList{Q(t.band), Q(t.channel).replace(sep, "."),
                              Q(t.bandwidthMhz).replace(sep, ".")};
    }
    settings.SetValue("transmitterFields", fields);
    settings.Remove("transmitters");
    settings.SetValue("side", cboSide_->currentIndex());
    settings.SetValue("order", txtOrder_->value());
    settings.SetValue("harmonics", txtHarmonics_->value());
}

}  // namespace tessmark::ui
