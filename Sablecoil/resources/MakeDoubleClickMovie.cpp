// SPDX-License-Identifier: MIT
// sablecoil-make-movie: makes the double-click test movie, an animated GIF.
// Each frame is an SVG scene (a pointer moves onto a folder, clicks twice,
// the folder opens in a flash of the accent colour), rendered at twice the
// size the window shows it, reduced to one shared palette and written with
// its own LZW encoder, so that nothing beyond Qt is needed.
//
//   sablecoil-make-movie OUTPUT.gif
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

// The frame size in pixels; frameSvg writes the same 240 by 168 into its svg element and viewBox,
// and its grid loops stop at these numbers, so changing one means changing them all.
constexpr int sWidth = 240;
constexpr int sHeight = 168;
// 34 frames at 5 centiseconds each make a loop of 1.7 seconds; the timeline in frameSvg counts in
// these frame numbers.
constexpr int sFrames = 34;
constexpr int sDelayCs = 5; // 50 ms a frame

// Smoothstep clamped to 0..1: inputs below 0 give 0 and above 1 give 1, so the pointer and the
// folder hold still outside their spans; ease(0.5) = 0.25 × 2 = 0.5.
double ease(double t) {
    return t < 0 ? 0 : t > 1 ? 1 : t * t * (3 - 2 * t);
}

QString frameSvg(int f) {
    // Timeline: pointer travels (0-10), two clicks (12, 15), the folder
    // opens (17-23), then rests open.
    const double travel = ease(f / 10.0);
    // The pointer glides from (204,150) to (132,100), the spot where the ripples are centred; at
    // frame 5 travel is 0.5, which puts it at (168,125).
    const double px = 204 - (204 - 132) * travel;
    const double py = 150 - (150 - 100) * travel;
    // Only two single frames show the pressed pointer, and they are the frames where the ripples
    // start.
    const bool pressed = f == 12 || f == 15;
    // Before frame 17 the argument is negative and clamps to 0, so nothing opens and no flash is
    // drawn; at frame 20 open is ease(0.5) = 0.5, and from frame 23 on it stays 1.
    const double open = ease((f - 17) / 6.0);
    QString s = QStringLiteral(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="168" viewBox="0 0 240 168">
<defs>
<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#15181c"/><stop offset="1" stop-color="#0b0c0e"/></linearGradient>
<linearGradient id="back" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a5059"/><stop offset="1" stop-color="#2a2e34"/></linearGradient>
<linearGradient id="front" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff9a5c"/><stop offset="1" stop-color="#c9470a"/></linearGradient>
<radialGradient id="flash" cx="120" cy="86" r="90" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#ff6a1a" stop-opacity="0.55"/><stop offset="1" stop-color="#ff6a1a" stop-opacity="0"/></radialGradient>
</defs>
<rect width="240" height="168" fill="url(#bg)"/>
)svg");
    // Faint vertical grid lines every 20 units, from x 20 to x 220.
    for (int x = 20; x < 240; x += 20) {
        s +=
            QStringLiteral(R"svg(<path d="M%1,0 V168" stroke="#ff6a1a" stroke-opacity="0.05"/>)svg")
                .arg(x);
    }
    // Faint horizontal grid lines every 24 units, from y 24 to y 144.
    for (int y = 24; y < 168; y += 24) {
        s +=
            QStringLiteral(R"svg(<path d="M0,%1 H240" stroke="#ff6a1a" stroke-opacity="0.05"/>)svg")
                .arg(y);
    }
    // The flash is added only once opening has begun, and its opacity follows open, written with
    // three decimals.
    if (open > 0) {
        s += QStringLiteral(
                 R"svg(<circle cx="120" cy="86" r="90" fill="url(#flash)" opacity="%1"/>)svg")
                 .arg(open, 0, 'f', 3);
    }
    // Folder: back, a sheet that rises as it opens, and the front that tilts down.
    s += QStringLiteral(
        R"svg(<path d="M78,56 H106 L114,64 H162 C165,64 166,65 166,68 V120 C166,123 165,124 162,124 H78 C75,124 74,123 74,120 V60 C74,57 75,56 78,56 Z" fill="url(#back)" stroke="#07080a" stroke-width="1.5"/>)svg");
    // The sheet's top rises from y 66 to y 44 as the folder opens; its three text lines keep fixed
    // offsets of 12, 20 and 28 below that top, so they rise with it.
    const double sheet = 66 - 22 * open;
    s +=
        QStringLiteral(
            R"svg(<rect x="88" y="%1" width="64" height="50" rx="3" fill="#e6e9ed" stroke="#07080a"/>
<path d="M96,%2 H140 M96,%3 H132 M96,%4 H136" stroke="#8a919c" stroke-width="2.5" stroke-linecap="round"/>)svg")
            .arg(sheet, 0, 'f', 2)
            .arg(sheet + 12, 0, 'f', 2)
            .arg(sheet + 20, 0, 'f', 2)
            .arg(sheet + 28, 0, 'f', 2);
    // The front panel's top edge drops from y 74 to y 100 and widens by up to 10 on each side,
    // while its bottom edge stays at y 124; at open 0.5 the top runs from x 65 to x 175 at y 87.
    const double lidTop = 74 + 26 * open;
    const double lidInset = 10 * open;
    s +=
        QStringLiteral(
            R"svg(<path d="M%1,%2 H%3 L166,124 H74 Z" fill="url(#front)" stroke="#5a2003" stroke-width="1.5"/>)svg")
            .arg(70 - lidInset, 0, 'f', 2)
            .arg(lidTop, 0, 'f', 2)
            .arg(170 + lidInset, 0, 'f', 2);
    // Click ripples.
    for (int click : {12, 15}) {
        // Each ripple lasts six frames from its click: the radius grows 6, 11 … 31 while the
        // opacity falls from 0.9 to 0.15, so the ripple from frame 15 overlaps the last three
        // frames of the one from frame 12.
        const int age = f - click;
        if (age >= 0 && age < 6) {
            const double r = 6 + age * 5.0;
            const double o = 0.9 * (1.0 - age / 6.0);
            s +=
                QStringLiteral(
                    R"svg(<circle cx="%1" cy="%2" r="%3" fill="none" stroke="#ffa066" stroke-width="3" stroke-opacity="%4"/>)svg")
                    .arg(132)
                    .arg(100)
                    .arg(r, 0, 'f', 2)
                    .arg(o, 0, 'f', 3);
        }
    }
    // The pointer, a little smaller while pressed.
    const double scale = pressed ? 0.88 : 1.0;
    // The pointer is added last so it lies over the folder and the ripples; its tip is the group's
    // origin, so the pressed scale shrinks it toward the tip.
    s +=
        QStringLiteral(
            R"svg(<g transform="translate(%1,%2) scale(%3)"><path d="M0,0 L0,34 L8,26 L14,40 L20,37 L14,24 L25,24 Z" fill="#f4f6f8" stroke="#07080a" stroke-width="2" stroke-linejoin="round"/></g>)svg")
            .arg(px, 0, 'f', 2)
            .arg(py, 0, 'f', 2)
            .arg(scale, 0, 'f', 2);
    s += QStringLiteral("</svg>");
    return s;
}

QImage renderFrame(int f) {
    QImage image(sWidth, sHeight, QImage::Format_ARGB32);
    // The background's dark colour goes in first, so any pixel the SVG leaves uncovered is solid;
    // the palette and index steps read only red, green and blue.
    image.fill(QColor(0x0b, 0x0c, 0x0e));
    QSvgRenderer renderer(frameSvg(f).toUtf8());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The renderer draws the scene across the painter's whole device, the full image.
    renderer.render(&painter);
    return image;
}

// Keeps the top five bits of each channel as a 15-bit bin number; white (255,255,255) lands in bin
// 32767, and colours that differ only in their low three bits share a bin.
int key15(QRgb c) {
    return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
}

// The 256 most used colours (by 15-bit bin, each bin's mean colour).
std::vector<QRgb> palette(const std::vector<QImage>& frames) {
    // Per-bin pixel count and channel sums, from which each bin's mean colour is taken.
    struct Bin {
        long long n = 0, r = 0, g = 0, b = 0;
    };
    std::vector<Bin> bins(1 << 15);
    for (const QImage& image : frames) {
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                Bin& bin = bins[key15(line[x])];
                ++bin.n;
                bin.r += qRed(line[x]);
                bin.g += qGreen(line[x]);
                bin.b += qBlue(line[x]);
            }
        }
    }
    // Only bins that occur are ranked, most pixels first; std::sort is not stable, so bins with
    // equal counts fall in no set order.
    std::vector<int> order;
    for (int i = 0; i < (1 << 15); ++i) {
        if (bins[i].n > 0) {
            order.push_back(i);
        }
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return bins[a].n > bins[b].n; });
    std::vector<QRgb> colours;
    // At most 256 bins become entries, each one its bin's mean colour.
    for (std::size_t i = 0; i < order.size() && i < 256; ++i) {
        const Bin& bin = bins[order[i]];
        colours.push_back(qRgb(static_cast<int>(bin.r / bin.n), static_cast<int>(bin.g / bin.n),
                               static_cast<int>(bin.b / bin.n)));
    }
    // With fewer than 256 bins in use, black pads the table so it always has the 256 entries the
    // GIF header declares.
    while (colours.size() < 256) {
        colours.push_back(qRgb(0, 0, 0));
    }
    return colours;
}

// Maps every pixel, row by row, to a palette index; main passes one cache for all frames, keyed by
// the pixel's RGB, so each distinct colour is searched for only once in the whole movie.
std::vector<std::uint8_t> indices(const QImage& image, const std::vector<QRgb>& colours,
                                  std::unordered_map<int, std::uint8_t>& cache) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const auto key = static_cast<int>(c & 0xffffffU);
            auto it = cache.find(key);
            if (it == cache.end()) {
                int best = 0;
                long bestDistance = -1;
                for (int i = 0; i < 256; ++i) {
                    const long dr = qRed(c) - qRed(colours[i]);
                    const long dg = qGreen(c) - qGreen(colours[i]);
                    const long db = qBlue(c) - qBlue(colours[i]);
                    // Squared distance weighted 3 for red, 4 for green and 2 for blue: a pixel off
                    // by 10 in green alone scores 400, one off by 10 in blue alone scores 200;
                    // ties keep the lower index, since only a strictly smaller distance replaces
                    // the best.
                    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                    if (bestDistance < 0 || d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                it = cache.emplace(key, static_cast<std::uint8_t>(best)).first;
            }
            out.push_back(it->second);
        }
    }
    return out;
}

class BitWriter {
public:
    // Packs codes least significant bit first and appends each byte as soon as eight bits are
    // ready; codes are at most 12 bits and fewer than 8 bits are ever left over, so the
    // accumulator needs no more than 19 bits.
    void write(int code, int size) {
        fAcc |= static_cast<std::uint32_t>(code) << fBits;
        fBits += size;
        while (fBits >= 8) {
            fBytes.push_back(static_cast<std::uint8_t>(fAcc & 0xff));
            fAcc >>= 8;
            fBits -= 8;
        }
    }
    // A last partial byte goes out with its unused high bits zero.
    std::vector<std::uint8_t> finish() {
        if (fBits > 0) {
            fBytes.push_back(static_cast<std::uint8_t>(fAcc & 0xff));
        }
        return fBytes;
    }

private:
    std::uint32_t fAcc = 0;
    int fBits = 0;
    std::vector<std::uint8_t> fBytes;
};

// GIF's variable-width LZW with 8-bit pixels.
std::vector<std::uint8_t> lzw(const std::vector<std::uint8_t>& pixels) {
    // Codes 0-255 stand for the pixels themselves and 256 and 257 are clear and end, so new
    // strings start at 258 and the first code width is 9 bits, matching the minimum code size 8
    // that main writes.
    constexpr int clear = 256;
    constexpr int end = 257;
    std::unordered_map<std::uint32_t, int> dict;
    int codeSize = 9;
    int maxCode = end;
    BitWriter out;
    out.write(clear, codeSize);
    int current = pixels.front();
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        // A string's key is its prefix code shifted up 8 bits plus the next pixel; codes never
        // pass 4095, so the key fits in 20 bits.
        const std::uint32_t key = (static_cast<std::uint32_t>(current) << 8) | pixels[i];
        const auto it = dict.find(key);
        if (it != dict.end()) {
            current = it->second;
            continue;
        }
        out.write(current, codeSize);
        // The new string takes the next free code; once that code reaches 1 << codeSize (512 at
        // width 9), later codes are written one bit wider.
        dict.emplace(key, ++maxCode);
        if (maxCode >= (1 << codeSize)) {
            ++codeSize;
        }
        // At 4095, the 12-bit ceiling, a clear code is written and the table and width start over,
        // so the decoder resets at the same point.
        if (maxCode == 4095) {
            out.write(clear, codeSize);
            dict.clear();
            codeSize = 9;
            maxCode = end;
        }
        current = pixels[i];
    }
    // The pending string, then the end code, close the stream.
    out.write(current, codeSize);
    out.write(end, codeSize);
    return out.finish();
}

// GIF stores 16-bit values low byte first, so 240 goes out as 0xF0 then 0x00.
void put16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object exists, so rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2; a failed write exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.gif\n", argv[0]);
        return 2;
    }
    std::vector<QImage> frames;
    frames.reserve(sFrames);
    for (int f = 0; f < sFrames; ++f) {
        frames.push_back(renderFrame(f));
    }
    // One palette for every frame, so the header's global table serves them all and no frame
    // carries its own.
    const std::vector<QRgb> colours = palette(frames);
    std::unordered_map<int, std::uint8_t> cache;

    QByteArray gif("GIF89a");
    put16(gif, sWidth);
    put16(gif, sHeight);
    gif.append(static_cast<char>(0xF7)); // global colour table of 256 entries
    gif.append('\0');
    gif.append('\0');
    // 256 RGB triples, 768 bytes in all.
    for (QRgb c : colours) {
        gif.append(static_cast<char>(qRed(c)));
        gif.append(static_cast<char>(qGreen(c)));
        gif.append(static_cast<char>(qBlue(c)));
    }
    for (const QImage& frame : frames) {
        gif.append("\x21\xF9\x04", 3); // graphic control: keep the frame, the delay
        gif.append('\x04');
        put16(gif, sDelayCs);
        gif.append('\0');
        gif.append('\0');
        gif.append('\x2C'); // image descriptor: the whole screen
        put16(gif, 0);
        put16(gif, 0);
        put16(gif, sWidth);
        put16(gif, sHeight);
        gif.append('\0');
        // Matches the 8-bit pixels that lzw starts from.
        gif.append('\x08'); // minimum code size
        const std::vector<std::uint8_t> data = lzw(indices(frame, colours, cache));
        // The compressed bytes go out in sub-blocks of at most 255 bytes, each led by its length;
        // the zero byte after them ends the frame's data.
        for (std::size_t i = 0; i < data.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - i);
            gif.append(static_cast<char>(n));
            gif.append(reinterpret_cast<const char*>(data.data() + i), static_cast<qsizetype>(n));
        }
        gif.append('\0');
    }
    // The GIF trailer byte ends the file.
    gif.append('\x3B');

    // QSaveFile writes to a temporary file and replaces OUTPUT only on commit, so a failed run
    // leaves an existing file untouched.
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(gif) != gif.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
