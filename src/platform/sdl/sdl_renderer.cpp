#include "platform/sdl/sdl_renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/log.hpp"
#include "platform/sdl/common_order.hpp"
#include "platform/sdl/scroll_shift.hpp"
#include "platform/sdl/shape_rasterizer.hpp"

namespace tt {
namespace {

// Text lines not drawn for this many frames give their texture back.
constexpr std::uint64_t kTextKeepFrames = 120;
constexpr std::uint64_t kSweepEvery = 60;
// Frames over which the start of the frame must stay the same to be drawn into the back picture.
constexpr int kSettleFrames = 30;
// Stretched copies not drawn for this many frames go, and the least recently drawn beyond this
// many bytes: a phone-sized map's clouds and strips fit.
constexpr std::uint64_t kScaledKeepFrames = 120;
constexpr std::size_t kScaledBudget = std::size_t{32} << 20;

SDL_Color ToSdl(Color c) {
    // Clamping first keeps out-of-range channels from wrapping in the cast: 1.2 becomes 255, and
    // 0.5 gives 127.5, rounded to 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The point at fractions (s across, t down) of the quad TL, TR, BR, BL.
Vec2 QuadPoint(const std::array<Vec2, 4>& c, float s, float t) {
    // The bottom edge is taken from c[3] to c[2] because the corners run round the quad; s must go
    // left to right on both edges.
    return Lerp(Lerp(c[0], c[1], s), Lerp(c[3], c[2], s), t);
}

// Expects width * height tightly packed pixels, as the pitch of width * 4 bytes says. The caller
// owns the result; on failure a half-made texture is destroyed and null returned.
SDL_Texture* UploadRgba(SDL_Renderer* renderer, int width, int height, const std::uint32_t* pixels,
                        const std::string& spriteName) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, pixels, width * 4) != 0) {
        Log::Error("Cannot make a ", width, "x", height, " texture for sprite '", spriteName, "': ", SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

SDL_Surface* RgbaSurface(int width, int height, const std::uint32_t* pixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    pixels + static_cast<std::ptrdiff_t>(y) * width, static_cast<std::size_t>(width) * 4);
    return surface;
}

// The colour of every pixel of a 32-bit surface when they are all the same and opaque.
std::optional<SDL_Color> PlainColour(const SDL_Surface* surface) {
    if (surface->format->BytesPerPixel != 4) return std::nullopt;
    const auto* first = static_cast<const Uint32*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if (row[x] != *first) return std::nullopt;
    }
    SDL_Color c{};
    SDL_GetRGBA(*first, surface->format, &c.r, &c.g, &c.b, &c.a);
    if (c.a != 255) return std::nullopt;
    return c;
}

// Whether every pixel of a 32-bit surface is opaque.
bool Opaque(const SDL_Surface* surface) {
    if (surface->format->BytesPerPixel != 4) return false;
    const Uint32 alpha = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & alpha) != alpha) return false;
    }
    return true;
}

// There is at least one line, even for an empty text, and a trailing '\n' adds an empty one: "a\n"
// gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

RenderCounts& RenderCounts::operator+=(const RenderCounts& other) {
    drawCalls += other.drawCalls;
    textureUploads += other.textureUploads;
    batches += other.batches;
    keptCommands += other.keptCommands;
    shiftedFrames += other.shiftedFrames;
    pixels += other.pixels;
    return *this;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<SdlFonts> fonts, SoftwarePictures pictures)
    : m_renderer(renderer), m_fonts(std::move(fonts)), m_scaled(renderer, kScaledBudget) {
    if (SDL_Window* window = SDL_RenderGetWindow(m_renderer)) m_windowId = SDL_GetWindowID(window);
    SDL_AddEventWatch(&SdlRenderer::OnEvent, this);
    m_canKeep = SDL_RenderTargetSupported(m_renderer);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) {
        m_keptMirrored = std::strncmp(info.name, "opengl", 6) == 0;
        m_onCpu = std::strcmp(info.name, "software") == 0;
        m_software = pictures == SoftwarePictures::KeptCopies && m_onCpu;
        m_windowKeeps = m_onCpu;
    }
}

SdlRenderer::~SdlRenderer() {
    SDL_DelEventWatch(&SdlRenderer::OnEvent, this);
    for (auto& [key, entry] : m_sprites) Release(entry);
    for (auto& [key, entry] : m_texts)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (m_kept) SDL_DestroyTexture(m_kept);
    if (m_scratch) SDL_DestroyTexture(m_scratch);
    if (m_back) SDL_DestroyTexture(m_back);
}

int SdlRenderer::OnEvent(void* self, SDL_Event* event) {
    auto* renderer = static_cast<SdlRenderer*>(self);
    // Direct3D loses what render targets hold when its device is reset or the window resized.
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        renderer->m_targetsLost = true;
    // A resized window's pixels are new, even when it is back at the size it had: on the software
    // renderer, where the window is the kept picture, it is drawn again whole.
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        event->window.windowID == renderer->m_windowId)
        renderer->m_targetsLost = true;
    return 0;
}

namespace {

constexpr std::size_t kMostRegions = 6;
// A scrolled frame's regions lie apart all over it (the rows scrolled in, the bars, what drifts
// over the map); merged into one they would be the whole window.
constexpr std::size_t kMostRegionsScrolled = 24;
// Commands taken out and put in beyond which two frames are not matched up command by command.
constexpr int kMostEdits = 48;

bool Empty(const std::array<int, 4>& r) { return r[2] <= 0 || r[3] <= 0; }

// Whether two regions overlap or touch.
bool Meet(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return a[0] <= b[0] + b[2] && b[0] <= a[0] + a[2] && a[1] <= b[1] + b[3] && b[1] <= a[1] + a[3];
}

std::array<int, 4> Union(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    const int x0 = std::min(a[0], b[0]), y0 = std::min(a[1], b[1]);
    const int x1 = std::max(a[0] + a[2], b[0] + b[2]), y1 = std::max(a[1] + a[3], b[1] + b[3]);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::array<int, 4> Intersection(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    const int x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
    const int x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::uint64_t Area(const std::array<int, 4>& r) {
    return static_cast<std::uint64_t>(std::max(0, r[2])) * static_cast<std::uint64_t>(std::max(0, r[3]));
}

}  // namespace

void SdlRenderer::Render(const RenderList& list) {
    ++m_frame;
    m_lastFrame = {};
    m_batchTexture = nullptr;
    if (!m_canKeep || !UpdateKeptPicture(list)) {
        DrawEveryCommand(list);
    } else if (m_kept) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_RenderCopyEx(m_renderer, m_kept, nullptr, nullptr, 0, nullptr,
                         m_keptMirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        ++m_lastFrame.drawCalls;
        ++m_lastFrame.batches;
        m_lastFrame.pixels += Area({0, 0, m_keptWidth, m_keptHeight});
    }
    m_totals += m_lastFrame;
    if (m_frame % kSweepEvery == 0) EvictUnused();
}

void SdlRenderer::DrawEveryCommand(const RenderList& list) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    Clear(list.clearColor);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    m_lastFrame.pixels += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    for (const DrawCommand& command : list.commands) {
        const Region r = PaintedRegion(command, width, height);
        m_lastFrame.pixels += static_cast<std::uint64_t>(r[2]) * static_cast<std::uint64_t>(r[3]);
        Draw(command);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}


bool SdlRenderer::DrawsExactlyClipped(const DrawCommand& command) {
    if (m_software && (CopiesTextWhole(command) || CopyFor(command))) return true;
    if (command.kind != DrawCommand::Kind::Sprite || !command.sprite) return false;
    const Sprite& sprite = *command.sprite;
    const bool square = sprite.shape == Sprite::Shape::Rect ||
                        (sprite.shape == Sprite::Shape::RoundedRect && sprite.cornerRadius <= 0);
    return sprite.art == Sprite::Art::Shape && square && (sprite.outline.a <= 0 || sprite.outlineWidth <= 0) &&
           sprite.shade.a <= 0;
}

SdlRenderer::Region SdlRenderer::PaintedRegion(const DrawCommand& command, int width, int height) {
    if (command.color.a <= 0) return {};
    std::array<Vec2, 4> corners = command.corners;
    if (command.kind == DrawCommand::Kind::Text) {
        if (command.text.empty() || command.fontSize <= 0) return {};
        // A line wider or taller than its box spills over it.
        const TextTexture* text = TextTextureFor(command, (command.corners[1] - command.corners[0]).Length());
        if (!text || !text->texture) return {};
        corners = TextCorners(command, *text);
    } else if (!command.sprite) {
        return {};
    }
    auto [x, y, w, h] = CornerBounds(corners);
    // A pixel more on every side: an edge's blended pixels lie within it.
    Region region{static_cast<int>(std::floor(x)) - 1, static_cast<int>(std::floor(y)) - 1, 0, 0};
    region[2] = static_cast<int>(std::ceil(x + w)) + 1 - region[0];
    region[3] = static_cast<int>(std::ceil(y + h)) + 1 - region[1];
    if (command.clip[2] >= 0) {
        const auto& c = command.clip;
        const int cx = static_cast<int>(std::floor(c[0])), cy = static_cast<int>(std::floor(c[1]));
        region = Intersection(region, {cx, cy, static_cast<int>(std::ceil(c[0] + c[2])) - cx,
                                       static_cast<int>(std::ceil(c[1] + c[3])) - cy});
    }
    region = Intersection(region, {0, 0, width, height});
    return Empty(region) ? Region{} : region;
}

void SdlRenderer::Mark(std::vector<Region>& regions, const Region& region) {
    if (Empty(region)) return;
    Region merged = region;
    for (std::size_t i = 0; i < regions.size();) {
        if (Meet(regions[i], merged)) {
            merged = Union(merged, regions[i]);
            regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    regions.push_back(merged);
    if (regions.size() > m_mostRegions) {
        Region all = regions.front();
        for (const Region& r : regions) all = Union(all, r);
        regions = {all};
    }
}

void SdlRenderer::MarkChanges(const std::vector<DrawCommand>& commands) {
    if (CommonOrder(m_previous, commands, kMostEdits, m_keptBefore, m_keptAfter)) {
        for (std::size_t i = 0; i < m_previous.size(); ++i)
            if (!m_keptBefore[i]) Mark(m_changed, m_previousRegions[i]);
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (!m_keptAfter[i]) Mark(m_changed, m_regions[i]);
        return;
    }
    // Too much changed to tell what moved (a scrolling map): each command that is not where it was.
    const std::size_t before = m_previous.size(), now = commands.size();
    if (before == now) {
        for (std::size_t i = 0; i < now; ++i)
            if (!(m_previous[i] == commands[i])) {
                Mark(m_changed, m_previousRegions[i]);
                Mark(m_changed, m_regions[i]);
            }
        return;
    }
    // Commands came or went: what lies between the unchanged start and the unchanged end changed.
    for (std::size_t i = 0; i < before; ++i)
        if (!m_keptBefore[i]) Mark(m_changed, m_previousRegions[i]);
    for (std::size_t i = 0; i < now; ++i)
        if (!m_keptAfter[i]) Mark(m_changed, m_regions[i]);
}

bool SdlRenderer::UpdateKeptPicture(const RenderList& list) {
    const std::vector<DrawCommand>& commands = list.commands;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    bool fresh = m_targetsLost.exchange(false) || list.clearColor != m_keptClear;
    if (!m_scratch || width != m_keptWidth || height != m_keptHeight) {
        for (SDL_Texture** picture : {&m_kept, &m_back, &m_scratch}) {
            if (*picture) SDL_DestroyTexture(*picture);
            *picture = nullptr;
            if (picture == &m_kept && m_windowKeeps) continue;
            *picture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
            if (!*picture) {
                StopKeeping("Cannot make a picture to keep the frame in");
                return false;
            }
            ++m_lastFrame.textureUploads;
            // Laid down 1:1: copied, not blended or filtered.
            SDL_SetTextureBlendMode(*picture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(*picture, SDL_ScaleModeNearest);
        }
        m_keptWidth = width;
        m_keptHeight = height;
        fresh = true;
    }

    m_regions.clear();
    for (const DrawCommand& command : commands) m_regions.push_back(PaintedRegion(command, width, height));
    m_placements.clear();
    const std::size_t same = fresh ? 0
                                   : static_cast<std::size_t>(std::mismatch(m_previous.begin(), m_previous.end(),
                                                                            commands.begin(), commands.end())
                                                                  .first -
                                                              m_previous.begin());
    // The back picture matched the frame before's start. Where commands in it changed, it is
    // drawn again with the start that stayed only, which keeps its picture (the sky under a board
    // whose tile was taken).
    m_mostRegions = kMostRegions;
    std::vector<Region> trimmed;
    if (m_backCount > same) {
        if (same > 0)
            for (std::size_t i = same; i < m_backCount; ++i) Mark(trimmed, m_previousRegions[i]);
        m_backCount = same;
    }
    m_changed.clear();
    if (fresh) {
        m_changed.push_back({0, 0, width, height});
    } else if (!ShiftKeptPicture(commands)) {
        MarkChanges(commands);
    }
    // Where drawing the regions one by one would paint more than drawing the window once (a
    // scrolling map: many regions, each drawing the large pictures under it whole), draw it once.
    const Region window{0, 0, width, height};
    if (!m_changed.empty() && m_changed.front() != window) {
        std::uint64_t byRegions = 0, whole = Area(window);
        for (std::size_t i = m_backCount; i < commands.size(); ++i) whole += Area(m_regions[i]);
        for (const Region& region : m_changed) {
            byRegions += 2 * Area(region);
            for (std::size_t i = m_backCount; i < commands.size(); ++i) {
                const Region painted = Intersection(m_regions[i], region);
                if (!Empty(painted)) byRegions += DrawsExactlyClipped(commands[i]) ? Area(painted) : Area(m_regions[i]);
            }
        }
        if (byRegions > whole) m_changed = {window};
    }

    // Mirrored where OpenGL draws into textures (see m_keptMirrored); every picture is, alike.
    if (m_keptMirrored) m_mirrorHeight = height;
    const bool drawn = RedrawRegions(trimmed, list, 0, same, nullptr, m_back, nullptr) &&
                       ExtendBackPicture(list, same) && RedrawChanged(list);
    m_mirrorHeight = 0;
    m_redrawRegion = {0, 0, -1, -1};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderTarget(m_renderer, nullptr);
    m_batchTexture = nullptr;
    if (!drawn) {
        StopKeeping("Cannot draw into the kept picture");
        return false;
    }
    m_keptClear = list.clearColor;
    m_previous.assign(commands.begin(), commands.end());
    m_previousRegions.swap(m_regions);
    m_previousPlacements.swap(m_placements);
    return true;
}

PixelPlacement SdlRenderer::PlacementOf(const DrawCommand& command, int width, int height) {
    PixelPlacement placed;
    if (command.color.a <= 0) return placed;
    const std::optional<SoftwareCopy> copy = CopyFor(command);
    if (!copy) return placed;
    const SDL_Rect pixels = PixelsOf(copy->rect);
    placed.known = true;
    placed.picture = copy->texture;
    const SDL_Color c = copy->fill ? *copy->fill : ToSdl(command.color);
    placed.colour = static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
                    static_cast<std::uint32_t>(c.b) << 8 | c.a;
    placed.rect = {pixels.x, pixels.y, pixels.w, pixels.h};
    if (command.clip[2] >= 0) {
        // As ApplyClip cuts it.
        const auto& k = command.clip;
        const int x = static_cast<int>(std::floor(k[0])), y = static_cast<int>(std::floor(k[1]));
        placed.clip = {x, y, static_cast<int>(std::ceil(k[0] + k[2])) - x, static_cast<int>(std::ceil(k[1] + k[3])) - y};
    }
    placed.coversWindow = copy->fill && copy->fill->a == 255 && command.clip[2] < 0 && pixels.x <= 0 && pixels.y <= 0 &&
                          pixels.x + pixels.w >= width && pixels.y + pixels.h >= height;
    return placed;
}

bool SdlRenderer::ShiftKeptPicture(const std::vector<DrawCommand>& commands) {
    if (!m_software || m_previous.empty()) return false;
    // Only a frame where much changed can be a scroll; a frame at rest or a tile's flight is
    // not worth placing every command.
    std::size_t changed = m_previous.size() > commands.size() ? m_previous.size() - commands.size()
                                                              : commands.size() - m_previous.size();
    for (std::size_t i = 0; i < std::min(m_previous.size(), commands.size()); ++i) changed += !(m_previous[i] == commands[i]);
    if (changed < commands.size() / 4) return false;
    for (const DrawCommand& command : commands) m_placements.push_back(PlacementOf(command, m_keptWidth, m_keptHeight));
    // The frame before placed as it was drawn, if it was not placed then: a kept stretched copy
    // paints what SDL's own quad painted.
    if (m_previousPlacements.size() != m_previous.size()) {
        m_previousPlacements.clear();
        for (const DrawCommand& command : m_previous)
            m_previousPlacements.push_back(PlacementOf(command, m_keptWidth, m_keptHeight));
    }
    const std::optional<ScrollShift> shift =
        FindScrollShift(m_previous, m_previousPlacements, m_previousRegions, commands, m_placements, m_regions,
                        m_keptWidth, m_keptHeight);
    if (!shift) return false;
    const int rows = shift->rows, moved = shift->bottom - shift->top - std::abs(rows);
    const SDL_Rect from{0, shift->top + std::max(0, -rows), m_keptWidth, moved};
    const SDL_Rect to{0, shift->top + std::max(0, rows), m_keptWidth, moved};
    if (m_kept) {
        // The kept picture into the scratch picture, which becomes the kept one: the moving rows
        // moved, the rows above and below them as they are.
        if (SDL_SetRenderTarget(m_renderer, m_scratch) != 0) return false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        const SDL_Rect above{0, 0, m_keptWidth, shift->top};
        const SDL_Rect below{0, shift->bottom, m_keptWidth, m_keptHeight - shift->bottom};
        for (const auto& [source, target] : {std::pair{above, above}, std::pair{below, below}, std::pair{from, to}}) {
            if (source.h <= 0) continue;
            SDL_RenderCopy(m_renderer, m_kept, &source, &target);
            ++m_lastFrame.drawCalls;
            ++m_lastFrame.batches;
            m_lastFrame.pixels += Area({0, 0, source.w, source.h});
        }
        std::swap(m_kept, m_scratch);
    } else {
        // The window is the kept picture: its moving rows are moved in its own pixels, once what
        // was drawn into it has landed.
        if (SDL_SetRenderTarget(m_renderer, nullptr) != 0 || SDL_RenderFlush(m_renderer) != 0) return false;
        SDL_Window* window = SDL_RenderGetWindow(m_renderer);
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface || surface->w != m_keptWidth || surface->h != m_keptHeight || SDL_MUSTLOCK(surface)) return false;
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        std::memmove(pixels + static_cast<std::ptrdiff_t>(to.y) * surface->pitch,
                     pixels + static_cast<std::ptrdiff_t>(from.y) * surface->pitch,
                     static_cast<std::size_t>(moved) * static_cast<std::size_t>(surface->pitch));
        m_lastFrame.pixels += Area({0, 0, m_keptWidth, moved});
    }
    ++m_lastFrame.shiftedFrames;
    m_mostRegions = kMostRegionsScrolled;
    const Region window{0, 0, m_keptWidth, m_keptHeight};
    for (const Region& stale : shift->stale) Mark(m_changed, Intersection(stale, window));
    return true;
}

bool SdlRenderer::ExtendBackPicture(const RenderList& list, std::size_t same) {
    // What stayed the same through a while of frames is likely to stay so: worth keeping. Only
    // that, so a picture that changes now and then does not throw the back picture away each time.
    m_settledLength = std::min(m_settledLength, same);
    if (++m_settlingFrames >= kSettleFrames) {
        m_backGoal = std::max(m_backGoal, m_settledLength);
        m_settlingFrames = 0;
        m_settledLength = static_cast<std::size_t>(-1);
    }
    m_backGoal = std::min(m_backGoal, same);
    if (m_backGoal <= m_backCount) return true;
    if (SDL_SetRenderTarget(m_renderer, m_back) != 0) return false;
    m_batchTexture = nullptr;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // About a window of pixels a frame, so a board settling at a phone's size is drawn into the
    // back picture over a few frames rather than in one long one.
    const std::uint64_t budget = Area({0, 0, m_keptWidth, m_keptHeight});
    std::uint64_t painted = 0;
    if (m_backCount == 0) {
        Clear(list.clearColor);
        painted += budget;
    }
    do {
        painted += Area(m_regions[m_backCount]);
        Draw(list.commands[m_backCount]);
        ++m_backCount;
    } while (m_backCount < m_backGoal && painted + Area(m_regions[m_backCount]) <= budget);
    m_lastFrame.pixels += painted;
    return true;
}

bool SdlRenderer::RedrawChanged(const RenderList& list) {
    std::vector<bool> drawn(list.commands.size(), false);
    if (!RedrawRegions(m_changed, list, m_backCount, list.commands.size(), m_backCount > 0 ? m_back : nullptr, m_kept,
                       &drawn))
        return false;
    m_lastFrame.keptCommands = static_cast<std::uint64_t>(std::count(drawn.begin(), drawn.end(), false));
    return true;
}

bool SdlRenderer::RedrawRegions(const std::vector<Region>& regions, const RenderList& list, std::size_t first,
                                std::size_t last, SDL_Texture* base, SDL_Texture* target, std::vector<bool>* drawn) {
    const std::vector<DrawCommand>& commands = list.commands;
    const Region window{0, 0, m_keptWidth, m_keptHeight};
    const SDL_Color clear = ToSdl(list.clearColor);
    for (const Region& region : regions) {
        // The whole window is drawn straight into the target; a smaller region into the scratch
        // picture, of which only the region is copied over (see DrawsExactlyClipped).
        const bool whole = region == window;
        if (SDL_SetRenderTarget(m_renderer, whole ? target : m_scratch) != 0) return false;
        m_batchTexture = nullptr;
        const SDL_Rect rect{region[0], m_mirrorHeight > 0 ? m_mirrorHeight - region[1] - region[3] : region[1],
                            region[2], region[3]};
        SDL_RenderSetClipRect(m_renderer, &rect);
        if (base) {
            SDL_RenderCopy(m_renderer, base, &rect, &rect);
            ++m_lastFrame.drawCalls;
            ++m_lastFrame.batches;
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderFillRect(m_renderer, &rect);
        }
        m_lastFrame.pixels += Area(region);
        const std::array<float, 4> clip{static_cast<float>(region[0]), static_cast<float>(region[1]),
                                        static_cast<float>(region[2]), static_cast<float>(region[3])};
        for (std::size_t i = first; i < last; ++i) {
            const Region painted = Intersection(m_regions[i], region);
            if (Empty(painted)) continue;
            if (drawn) (*drawn)[i] = true;
            const bool clipped = whole || DrawsExactlyClipped(commands[i]);
            m_redrawRegion = clipped ? clip : std::array<float, 4>{0, 0, -1, -1};
            m_lastFrame.pixels += Area(clipped ? painted : m_regions[i]);
            Draw(commands[i]);
        }
        m_redrawRegion = {0, 0, -1, -1};
        if (!whole) {
            if (SDL_SetRenderTarget(m_renderer, target) != 0) return false;
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_RenderCopy(m_renderer, m_scratch, &rect, &rect);
            ++m_lastFrame.drawCalls;
            ++m_lastFrame.batches;
            m_lastFrame.pixels += Area(region);
        }
        m_batchTexture = nullptr;
    }
    return true;
}

void SdlRenderer::StopKeeping(const char* reason) {
    Log::Warning(reason, " (", SDL_GetError(), "); every command is drawn every frame from now on");
    m_canKeep = false;
    m_previous.clear();
    m_previousRegions.clear();
    m_previousPlacements.clear();
    for (SDL_Texture** picture : {&m_kept, &m_back, &m_scratch}) {
        if (*picture) SDL_DestroyTexture(*picture);
        *picture = nullptr;
    }
    m_backCount = 0;
    m_keptWidth = m_keptHeight = 0;
}

void SdlRenderer::Clear(Color color) {
    SDL_Color clear = ToSdl(color);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
}

// Invisible commands are dropped before a texture is looked up, so they cause no upload. The clip
// must be applied first because Submit reads m_drawClip.
void SdlRenderer::Draw(const DrawCommand& command) {
    if (command.color.a <= 0 || !ApplyClip(command)) return;
    if (command.kind == DrawCommand::Kind::Sprite)
        DrawSprite(command);
    else
        DrawText(command);
}

// Both sprites and text pass through here, which keeps mirroring and counting in one place. The
// vertices are changed in place, so a caller must not submit the same array twice.
void SdlRenderer::Submit(SDL_Texture* texture, SDL_Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount) {
    // In a picture 600 high, y = 10 becomes 590.
    if (m_mirrorHeight > 0)
        for (int i = 0; i < vertexCount; ++i) vertices[i].position.y = static_cast<float>(m_mirrorHeight) - vertices[i].position.y;
    ++m_lastFrame.drawCalls;
    if (texture != m_batchTexture || m_drawClip != m_batchClip) ++m_lastFrame.batches;
    m_batchTexture = texture;
    m_batchClip = m_drawClip;
    SDL_RenderGeometry(m_renderer, texture, vertices, vertexCount, indices, indexCount);
}

bool SdlRenderer::ApplyClip(const DrawCommand& command) {
    std::array<float, 4> clip = command.clip;
    if (m_redrawRegion[2] >= 0) {
        const auto& r = m_redrawRegion;
        if (clip[2] < 0) {
            clip = r;
        } else {
            const float x0 = std::max(clip[0], r[0]), y0 = std::max(clip[1], r[1]);
            const float x1 = std::min(clip[0] + clip[2], r[0] + r[2]), y1 = std::min(clip[1] + clip[3], r[1] + r[3]);
            clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
    }
    m_drawClip = clip;
    if (clip[2] < 0) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return true;
    }
    SDL_Rect rect{static_cast<int>(std::floor(clip[0])), static_cast<int>(std::floor(clip[1])), 0, 0};
    rect.w = static_cast<int>(std::ceil(clip[0] + clip[2])) - rect.x;
    rect.h = static_cast<int>(std::ceil(clip[1] + clip[3])) - rect.y;
    // SDL treats an empty clip rectangle as no clipping at all; nothing of this command shows.
    if (rect.w <= 0 || rect.h <= 0) return false;
    if (m_mirrorHeight > 0) rect.y = m_mirrorHeight - rect.y - rect.h;
    SDL_RenderSetClipRect(m_renderer, &rect);
    return true;
}

SdlRenderer::SpriteTexture& SdlRenderer::SpriteTextureFor(const SpritePtr& sprite) {
    auto it = m_sprites.find(sprite.get());
    // A dead recipe's address can be reused by a new sprite, so the entry must still be this one.
    if (it != m_sprites.end() && it->second.recipe.lock() == sprite) return it->second;
    if (it != m_sprites.end()) {
        Release(it->second);
        m_sprites.erase(it);
    }
    SpriteTexture entry = sprite->art == Sprite::Art::Emoji ? EmojiTextureFor(*sprite) : MakeSpriteTexture(*sprite);
    if (!entry.emoji) ++m_lastFrame.textureUploads;
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    entry.recipe = sprite;
    return m_sprites[sprite.get()] = entry;
}

SdlRenderer::SpriteTexture SdlRenderer::Keep(SDL_Texture* texture, SDL_Surface* pixels) {
    SpriteTexture entry;
    entry.texture = texture;
    if (!pixels) return entry;
    // The same pixels in a texture that can be read back, which its stretched copies are made from.
    SDL_Texture* readable =
        texture ? SDL_CreateTexture(m_renderer, pixels->format->format, SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h)
                : nullptr;
    if (readable && SDL_UpdateTexture(readable, nullptr, pixels->pixels, pixels->pitch) == 0) {
        SDL_DestroyTexture(texture);
        entry.texture = readable;
        entry.readable = true;
        entry.plain = PlainColour(pixels);
        entry.opaque = Opaque(pixels);
    } else if (readable) {
        SDL_DestroyTexture(readable);
    }
    SDL_FreeSurface(pixels);
    return entry;
}

SdlRenderer::SpriteTexture SdlRenderer::KeepPixels(int width, int height, const std::uint32_t* rgba,
                                                   const std::string& spriteName) {
    if (!m_onCpu) return Keep(UploadRgba(m_renderer, width, height, rgba, spriteName), nullptr);
    // SDL's software renderer blends a picture whose channels lie as the window's (ARGB) with its
    // fast blitter, any other with a generic one several times slower: on it, pictures are ARGB.
    SDL_Surface* given = RgbaSurface(width, height, rgba);
    SDL_Surface* argb = given ? SDL_ConvertSurfaceFormat(given, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (given) SDL_FreeSurface(given);
    SDL_Texture* texture =
        argb ? SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height) : nullptr;
    if (!texture || SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        Log::Error("Cannot make a ", width, "x", height, " texture for sprite '", spriteName, "': ", SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        if (argb) SDL_FreeSurface(argb);
        return {};
    }
    if (!m_software) {
        SDL_FreeSurface(argb);
        return Keep(texture, nullptr);
    }
    return Keep(texture, argb);
}

SdlRenderer::EmojiKey SdlRenderer::EmojiKeyOf(const Sprite& sprite) {
    return {sprite.glyph, sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1.0f};
}

SdlRenderer::SpriteTexture SdlRenderer::EmojiTextureFor(const Sprite& sprite) {
    auto [it, first] = m_emoji.try_emplace(EmojiKeyOf(sprite));
    if (first) {
        it->second.texture = MakeEmojiTexture(sprite);
        it->second.texture.emoji = it->first;
        ++m_lastFrame.textureUploads;
    }
    ++it->second.users;
    return it->second.texture;
}

void SdlRenderer::Release(SpriteTexture& entry) {
    if (entry.emoji) {
        const auto it = m_emoji.find(*entry.emoji);
        entry.emoji.reset();
        if (it != m_emoji.end() && --it->second.users > 0) {
            entry.texture = nullptr;
            return;
        }
        if (it != m_emoji.end()) m_emoji.erase(it);
    }
    if (entry.texture) {
        m_scaled.Forget(entry.texture);
        SDL_DestroyTexture(entry.texture);
    }
    entry.texture = nullptr;
}

SdlRenderer::SpriteTexture SdlRenderer::MakeSpriteTexture(const Sprite& sprite) {
    switch (sprite.art) {
        case Sprite::Art::Shape: {
            ShapeImage image = RasterizeShape(sprite);
            return KeepPixels(image.width, image.height, image.pixels.data(), sprite.name);
        }
        case Sprite::Art::Emoji:
            return MakeEmojiTexture(sprite);
        case Sprite::Art::Pixels: {
            int w = static_cast<int>(sprite.size.x), h = static_cast<int>(sprite.size.y);
            if (w <= 0 || h <= 0 || sprite.pixels.size() != static_cast<std::size_t>(w) * h) {
                Log::Error("Sprite '", sprite.name, "' has ", sprite.pixels.size(), " pixels for a size of ",
                           sprite.size.x, "x", sprite.size.y, "; it is not drawn");
                return {};
            }
            return KeepPixels(w, h, sprite.pixels.data(), sprite.name);
        }
    }
    return {};
}

SdlRenderer::SpriteTexture SdlRenderer::MakeEmojiTexture(const Sprite& sprite) {
    if (sprite.glyph.empty()) {
        Log::Error("Emoji sprite '", sprite.name, "' has no glyph; it is not drawn");
        return {};
    }
    std::string error;
    SDL_Surface* glyph = m_fonts->DrawEmoji(sprite.glyph, error);
    if (!glyph) {
        Log::Error("Cannot draw the emoji of sprite '", sprite.name, "': ", error);
        return {};
    }
    // The glyph keeps its own proportions, centred in a picture shaped like the sprite, so the
    // texture stretches over the sprite's quad without distorting the face.
    float aspect = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1.0f;
    int w = glyph->w, h = glyph->h;
    if (static_cast<float>(w) / h > aspect)
        h = std::max(1, static_cast<int>(std::lround(w / aspect)));
    else
        w = std::max(1, static_cast<int>(std::lround(h * aspect)));
    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    if (framed) {
        SDL_FillRect(framed, nullptr, 0);
        SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
        SDL_Rect at{(w - glyph->w) / 2, (h - glyph->h) / 2, glyph->w, glyph->h};
        SDL_BlitSurface(glyph, nullptr, framed, &at);
        texture = SDL_CreateTextureFromSurface(m_renderer, framed);
        // The texture holds the picture converted to its own format; its copies start from that.
        Uint32 format = 0;
        if (texture && m_software && SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0)
            pixels = SDL_ConvertSurfaceFormat(framed, format, 0);
        SDL_FreeSurface(framed);
    }
    if (!texture) Log::Error("Cannot make a texture for emoji sprite '", sprite.name, "': ", SDL_GetError());
    SDL_FreeSurface(glyph);
    return Keep(texture, pixels);
}

std::optional<SdlRenderer::SoftwareCopy> SdlRenderer::CopyFor(const DrawCommand& command) {
    if (!m_software || command.kind != DrawCommand::Kind::Sprite || !command.sprite || command.flipX || command.flipY)
        return std::nullopt;
    if (command.fillMethod != DrawCommand::FillMethod::None && command.fillAmount < 1) return std::nullopt;
    const std::optional<SDL_FRect> rect = UprightRect(command.corners);
    if (!rect) return std::nullopt;
    const SDL_Rect pixels = PixelsOf(*rect);
    if (pixels.w <= 0 || pixels.h <= 0) return std::nullopt;
    SpriteTexture& entry = SpriteTextureFor(command.sprite);
    if (!entry.texture) return std::nullopt;
    const SDL_Color color = ToSdl(command.color);
    // However SDL cuts it, a picture of one opaque colour paints that colour where it shows.
    if (entry.plain && color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255)
        return SoftwareCopy{*rect, nullptr, entry.plain};
    // SDL stretches a picture that reaches past the window's edge whole, then cuts it 1:1; one
    // within the window it stretches only as far as the clip lets it, which shifts the samples:
    // that is drawn as before.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    const bool pastTheEdge = pixels.x < 0 || pixels.y < 0 || pixels.x + pixels.w > width || pixels.y + pixels.h > height;
    if (command.clip[2] >= 0 && !pastTheEdge) {
        const auto& c = command.clip;
        const int x0 = static_cast<int>(std::floor(c[0])), y0 = static_cast<int>(std::floor(c[1]));
        const int x1 = static_cast<int>(std::ceil(c[0] + c[2])), y1 = static_cast<int>(std::ceil(c[1] + c[3]));
        if (pixels.x < x0 || pixels.y < y0 || pixels.x + pixels.w > x1 || pixels.y + pixels.h > y1) return std::nullopt;
    }
    // Blending an opaque picture under an opaque tint paints its tinted pixels as they are: a copy.
    const bool opaque = entry.opaque && color.a == 255;
    // Stretched to any size, a picture of one colour is that colour everywhere; past the window's
    // edge only the part inside is copied. A lesson's shade reaches thousands of pixels beyond a
    // large window: SDL would stretch all of it at every draw, and a copy of it would be tens of MB.
    if (entry.plain && entry.readable && pastTheEdge) {
        const SDL_Rect window{0, 0, width, height};
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&pixels, &window, &inside)) return std::nullopt;
        SDL_Texture* copy = m_scaled.Get(entry.texture, inside.w, inside.h, m_frame);
        if (!copy) return std::nullopt;
        const SDL_FRect at{static_cast<float>(inside.x), static_cast<float>(inside.y), static_cast<float>(inside.w),
                           static_cast<float>(inside.h)};
        return SoftwareCopy{at, copy, std::nullopt, opaque};
    }
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &width, &height);
    if (width == pixels.w && height == pixels.h) return SoftwareCopy{*rect, entry.texture, std::nullopt, opaque};
    if (!entry.readable) return std::nullopt;
    SDL_Texture* copy = m_scaled.Get(entry.texture, pixels.w, pixels.h, m_frame);
    if (!copy) return std::nullopt;
    return SoftwareCopy{*rect, copy, std::nullopt, opaque};
}

void SdlRenderer::DrawCopy(const SoftwareCopy& copy, Color color) {
    ++m_lastFrame.drawCalls;
    if (copy.texture != m_batchTexture || m_drawClip != m_batchClip) ++m_lastFrame.batches;
    m_batchTexture = copy.texture;
    m_batchClip = m_drawClip;
    if (copy.fill) {
        // Every pixel of an opaque picture of one colour, blended, is that colour.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, copy.fill->r, copy.fill->g, copy.fill->b, copy.fill->a);
        SDL_RenderFillRectF(m_renderer, &copy.rect);
        return;
    }
    // Tinted as SDL tints a quad of one colour: by the texture's modulation, put back after.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(copy.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(copy.texture, &a);
    SDL_GetTextureBlendMode(copy.texture, &blend);
    const SDL_Color tint = ToSdl(color);
    SDL_SetTextureColorMod(copy.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(copy.texture, tint.a);
    if (copy.opaque) SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(m_renderer, copy.texture, nullptr, &copy.rect);
    SDL_SetTextureColorMod(copy.texture, r, g, b);
    SDL_SetTextureAlphaMod(copy.texture, a);
    SDL_SetTextureBlendMode(copy.texture, blend);
}

bool SdlRenderer::CopiesTextWhole(const DrawCommand& command) {
    if (command.kind != DrawCommand::Kind::Text || command.text.empty() || command.fontSize <= 0) return false;
    const TextTexture* text = TextTextureFor(command, (command.corners[1] - command.corners[0]).Length());
    if (!text || !text->texture) return false;
    const std::optional<SDL_FRect> rect = UprightRect(TextCorners(command, *text));
    if (!rect) return false;
    const SDL_Rect pixels = PixelsOf(*rect);
    return pixels.w == text->width && pixels.h == text->height;
}

void SdlRenderer::DrawSprite(const DrawCommand& command) {
    if (!command.sprite) return;
    float amount =
        command.fillMethod == DrawCommand::FillMethod::None ? 1.0f : std::clamp(command.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (const std::optional<SoftwareCopy> copy = CopyFor(command)) {
        DrawCopy(*copy, command.color);
        return;
    }
    SDL_Texture* texture = SpriteTextureFor(command.sprite).texture;
    if (!texture) return;

    SDL_Color color = ToSdl(command.color);
    m_vertices.clear();
    m_indices.clear();
    auto vertex = [&](float s, float t) {
        Vec2 p = QuadPoint(command.corners, s, t);
        float u = command.flipX ? 1 - s : s, v = command.flipY ? 1 - t : t;
        m_vertices.push_back({{p.x, p.y}, color, {u, v}});
        return static_cast<int>(m_vertices.size()) - 1;
    };
    auto quad = [&](float s0, float t0, float s1, float t1) {
        int a = vertex(s0, t0), b = vertex(s1, t0), c = vertex(s1, t1), d = vertex(s0, t1);
        m_indices.insert(m_indices.end(), {a, b, c, a, c, d});
    };

    bool fromEnd = command.fillFromEnd;
    switch (amount >= 1 ? DrawCommand::FillMethod::None : command.fillMethod) {
        case DrawCommand::FillMethod::None:
            quad(0, 0, 1, 1);
            break;
        case DrawCommand::FillMethod::Horizontal:
            fromEnd ? quad(1 - amount, 0, 1, 1) : quad(0, 0, amount, 1);
            break;
        case DrawCommand::FillMethod::Vertical:
            fromEnd ? quad(0, 0, 1, amount) : quad(0, 1 - amount, 1, 1);
            break;
        case DrawCommand::FillMethod::Radial360: {
            // A fan from the centre along the square's edge, through every corner it passes.
            auto edgePoint = [&](float degrees) {
                float rad = degrees * kDeg2Rad;
                float dx = std::sin(rad), dy = -std::cos(rad);
                if (fromEnd) dx = -dx;
                float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                return vertex(0.5f + dx * reach, 0.5f + dy * reach);
            };
            int centre = vertex(0.5f, 0.5f);
            float end = amount * 360.0f;
            int previous = edgePoint(0);
            for (float corner = 45; corner < end; corner += 90) {
                int next = edgePoint(corner);
                m_indices.insert(m_indices.end(), {centre, previous, next});
                previous = next;
            }
            m_indices.insert(m_indices.end(), {centre, previous, edgePoint(end)});
            break;
        }
    }
    Submit(texture, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
           static_cast<int>(m_indices.size()));
}

// Returns null when the font cannot be opened, and otherwise an entry whose texture may be null.
// The pointer leads into m_texts, whose map nodes stay put on insertion, so it holds until
// EvictUnused removes the entry.
const SdlRenderer::TextTexture* SdlRenderer::TextTextureFor(const DrawCommand& command, float boxWidth) {
    int size = std::max(1, static_cast<int>(std::lround(command.fontSize)));
    TTF_Font* font = m_fonts->Text(size, command.bold);
    if (!font) return nullptr;

    bool multiline = command.text.find('\n') != std::string::npos;
    int wrapWidth = 0;
    int lineWidth = 0;
    // A pixel of slack, so a box sized to the measured text never wraps it.
    if (!multiline && TTF_SizeUTF8(font, command.text.c_str(), &lineWidth, nullptr) == 0 && lineWidth > boxWidth + 1 &&
        boxWidth >= 1)
        wrapWidth = static_cast<int>(boxWidth);
    // Alignment only matters to a text of several lines.
    DrawCommand::Align align = multiline || wrapWidth ? command.align : DrawCommand::Align::Left;
    // The colour is left out because it is applied at drawing time. The size is the rounded one,
    // so 17.6 and 18 share a texture.
    TextKey key{command.text, size, command.bold, wrapWidth, align};

    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        SDL_Surface* surface = nullptr;
        SDL_Color white{255, 255, 255, 255};
        if (multiline || wrapWidth) {
            // The alignment is a setting of the font, which is shared by the texts of that size
            // and weight, so it is set again before each wrapped rendering.
            TTF_SetFontWrappedAlign(font, command.align == DrawCommand::Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                          : command.align == DrawCommand::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                        : TTF_WRAPPED_ALIGN_CENTER);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, command.text.c_str(), white, static_cast<Uint32>(wrapWidth));
        } else {
            surface = TTF_RenderUTF8_Blended(font, command.text.c_str(), white);
        }
        TextTexture entry;
        ++m_lastFrame.textureUploads;
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
        }
        // An entry without a texture is stored as well, so a text that cannot be drawn is reported
        // once and not retried each frame it is asked for.
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        } else {
            Log::Error("Cannot draw the text \"", command.text, "\": ", TTF_GetError());
        }
        it = m_texts.emplace(std::move(key), entry).first;
    }
    // Stamped on a cache hit as well as on a new entry; EvictUnused measures age from here.
    it->second.lastFrame = m_frame;
    return &it->second;
}

std::array<Vec2, 4> SdlRenderer::TextCorners(const DrawCommand& command, const TextTexture& text) {
    const auto& c = command.corners;
    Vec2 across = c[1] - c[0], down = c[3] - c[0];
    float boxW = across.Length(), boxH = down.Length();
    // The line keeps its natural pixel size and is placed along the box's own axes, so a rotated
    // label turns with its box.
    Vec2 ux = boxW > 0 ? across * (1 / boxW) : Vec2{1, 0};
    Vec2 uy = boxH > 0 ? down * (1 / boxH) : Vec2{0, 1};
    float w = static_cast<float>(text.width), h = static_cast<float>(text.height);
    float ox = command.align == DrawCommand::Align::Left    ? 0
               : command.align == DrawCommand::Align::Right ? boxW - w
                                                            : (boxW - w) * 0.5f;
    float oy = (boxH - h) * 0.5f;
    Vec2 origin = c[0] + ux * ox + uy * oy;
    return {origin, origin + ux * w, origin + ux * w + uy * h, origin + uy * h};
}

void SdlRenderer::DrawText(const DrawCommand& command) {
    if (command.text.empty() || command.fontSize <= 0) return;
    const TextTexture* text = TextTextureFor(command, (command.corners[1] - command.corners[0]).Length());
    if (!text || !text->texture) return;

    const std::array<Vec2, 4> q = TextCorners(command, *text);
    SDL_Color color = ToSdl(command.color);
    SDL_Vertex vertices[4] = {
        {{q[0].x, q[0].y}, color, {0, 0}},
        {{q[1].x, q[1].y}, color, {1, 0}},
        {{q[2].x, q[2].y}, color, {1, 1}},
        {{q[3].x, q[3].y}, color, {0, 1}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Submit(text->texture, vertices, 4, indices, 6);
}

// Rounds the size as TextTextureFor does, so layout is measured with the font that draws. The
// width is that of the widest line without wrapping; the height counts empty lines too, so
// "a\n\nb" is three line skips high. An empty text or an unopened font measures 0 by 0.
Vec2 SdlRenderer::MeasureText(const std::string& text, float fontSize, bool bold) {
    TTF_Font* font = m_fonts->Text(std::max(1, static_cast<int>(std::lround(fontSize))), bold);
    if (!font || text.empty()) return {0, 0};
    std::vector<std::string> lines = Lines(text);
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, nullptr) == 0) widest = std::max(widest, w);
    }
    return {static_cast<float>(widest), static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(lines.size()))};
}

void SdlRenderer::EvictUnused() {
    // The pictures in the back picture are drawn again where a command in it changes (a tile
    // taken from a board at rest): their stretched copies stay while they are there.
    if (m_software)
        for (std::size_t i = 0; i < m_backCount; ++i) CopyFor(m_previous[i]);
    if (m_frame > kScaledKeepFrames) m_scaled.Sweep(m_frame - kScaledKeepFrames);
    for (auto it = m_sprites.begin(); it != m_sprites.end();) {
        if (it->second.recipe.expired()) {
            Release(it->second);
            it = m_sprites.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastFrame > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

std::string SdlRenderer::CountsSummary() const {
    double frames = static_cast<double>(std::max<std::uint64_t>(m_frame, 1));
    auto perFrame = [&](std::uint64_t total) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(total) / frames);
        return std::string(text);
    };
    return "Drew " + std::to_string(m_frame) + " frames; a frame: " + perFrame(m_totals.drawCalls) + " draw calls in " +
           perFrame(m_totals.batches) + " batches, " + perFrame(m_totals.textureUploads) + " texture uploads, " +
           perFrame(m_totals.keptCommands) + " commands kept from the frame before, " +
           std::to_string(m_totals.shiftedFrames) + " frames shifted from the one before, " + perFrame(m_totals.pixels) +
           " pixels painted";
}

// Reads the current render target, so it must come after Render and before the present. An image
// with no pixels means failure, which SaveScreenshot tests for.
FrameImage SdlRenderer::ReadFrame() const {
    FrameImage image;
    if (SDL_GetRendererOutputSize(m_renderer, &image.width, &image.height) != 0) {
        Log::Error("Cannot read the window size: ", SDL_GetError());
        return {};
    }
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, image.pixels.data(), image.width * 4) !=
        0) {
        Log::Error("Cannot read the frame's pixels: ", SDL_GetError());
        return {};
    }
    return image;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) const {
    FrameImage frame = ReadFrame();
    if (frame.pixels.empty()) return false;
    // The surface borrows the pixels of `frame` without copying them, so `frame` must live until
    // the surface is freed; freeing it leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 32,
                                                              frame.width * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) {
        Log::Error("Cannot save the screenshot ", file.string(), ": ", SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved) Log::Error("Cannot save the screenshot ", file.string(), ": ", IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace tt
