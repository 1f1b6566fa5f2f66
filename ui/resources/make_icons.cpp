// Draws the program's icon, a water drop over an ear of barley, as PNG files of each size the
// desktop asks for, a scalable SVG from the very same drawing, and the Windows icon file holding
// the sizes Windows shows. Run once by hand; its output is kept with the sources.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QSvgGenerator>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

void DrawEar(QPainter& painter) {
  const QColor kernel(222, 170, 70), outline(128, 84, 22);
  painter.setPen(QPen(outline, 7, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(118, 246), QPointF(112, 40));  // the stem
  painter.setPen(QPen(outline, 3, Qt::SolidLine, Qt::RoundCap));
  for (int row = 0; row < 5; ++row) {  // the awns
    const double y = 62 + row * 30;
    painter.drawLine(QPointF(96, y), QPointF(70, y - 52));
    painter.drawLine(QPointF(132, y), QPointF(158, y - 52));
  }
  painter.setPen(QPen(outline, 4));
  painter.setBrush(kernel);
  for (int row = 0; row < 5; ++row) {  // two kernels a row, leaning out
    const double y = 64 + row * 30;
    for (int side : {-1, 1}) {
      painter.save();
      painter.translate(113 + side * 17, y);
      painter.rotate(side * 28);
      painter.drawEllipse(QPointF(0, 0), 14, 24);
      painter.restore();
    }
  }
}

void DrawDrop(QPainter& painter) {
  QPainterPath drop;
  drop.moveTo(172, 96);
  drop.cubicTo(186, 128, 232, 160, 232, 196);
  drop.arcTo(QRectF(112, 136, 120, 120), 0, -180);
  drop.cubicTo(112, 160, 158, 128, 172, 96);
  QLinearGradient water(QPointF(140, 110), QPointF(220, 250));
  water.setColorAt(0, QColor(120, 196, 255));
  water.setColorAt(1, QColor(24, 98, 196));
  painter.setPen(QPen(QColor(12, 58, 128), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(water);
  painter.drawPath(drop);
  painter.setPen(QPen(QColor(255, 255, 255, 200), 9, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(132, 158, 72, 72), 160 * 16, 70 * 16);  // the shine
}

// An .ico file of PNG pictures (read by Windows since Vista, and by Wine): a directory of one
// entry a picture, then the pictures' bytes.
QByteArray IcoFile(const std::vector<QImage>& images) {
  std::vector<QByteArray> pngs;
  for (const QImage& image : images) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    pngs.push_back(png);
  }
  QByteArray file;
  auto put16 = [&file](quint16 v) { file.append(reinterpret_cast<const char*>(&v), 2); };
  auto put32 = [&file](quint32 v) { file.append(reinterpret_cast<const char*>(&v), 4); };
  put16(qToLittleEndian<quint16>(0));  // reserved
  put16(qToLittleEndian<quint16>(1));  // an icon, not a cursor
  put16(qToLittleEndian<quint16>(static_cast<quint16>(images.size())));
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = images[i].width();
    file.append(static_cast<char>(size >= 256 ? 0 : size));  // 0 stands for 256
    file.append(static_cast<char>(size >= 256 ? 0 : size));
    file.append('\0');                    // no palette
    file.append('\0');                    // reserved
    put16(qToLittleEndian<quint16>(1));   // colour planes
    put16(qToLittleEndian<quint16>(32));  // bits a pixel
    put32(qToLittleEndian<quint32>(static_cast<quint32>(pngs[i].size())));
    put32(qToLittleEndian<quint32>(offset));
    offset += static_cast<quint32>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) file.append(png);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  std::vector<QImage> windowsSizes;
  for (int size : {HOPVALE_ICON_SIZES}) {  // from ui/CMakeLists.txt
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);
    DrawEar(painter);
    DrawDrop(painter);
    painter.end();
    const QString path = QStringLiteral("%1/hopvale-%2.png").arg(folder).arg(size);
    if (!image.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    if (size != 128) windowsSizes.push_back(image);
  }
  // The design's own 256-unit square, painted by the same two functions.
  QSvgGenerator svg;
  svg.setFileName(QStringLiteral("%1/hopvale.svg").arg(folder));
  svg.setSize(QSize(256, 256));
  svg.setViewBox(QRect(0, 0, 256, 256));
  svg.setTitle(QStringLiteral("Hopvale"));
  svg.setDescription(QStringLiteral("A water drop over an ear of barley"));
  {
    QPainter painter;
    if (!painter.begin(&svg)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
      return 1;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    DrawEar(painter);
    DrawDrop(painter);
  }
  QFile ico(QStringLiteral("%1/hopvale.ico").arg(folder));
  if (!ico.open(QIODevice::WriteOnly) || ico.write(IcoFile(windowsSizes)) < 0) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(ico.fileName()));
    return 1;
  }
  return 0;
}
