// The reference: the same catalogue and player functions written as a web client writes
// them, run under Node on the inputs that bench/core prepares.
//   node reference.mjs prepare <input dir>       writes ytm.json from likes.json
//   node reference.mjs measure <input dir> <n>   prints one JSON object of medians in ms
import { readFileSync, writeFileSync } from 'node:fs';

const ORIGIN = 'http://127.0.0.1:8787';
const apiUrl = (path) => ORIGIN + path;
const streamPathUrl = (path) => (!path ? null : path.startsWith('/') ? apiUrl(path) : path);

// Library mapping.
function mapLibraryTrack(item) {
  return {
    id: item.id,
    title: item.title,
    artist: item.artist,
    album: item.album ?? null,
    durationSeconds: item.duration ?? 0,
    coverUrl: item.cover_url ?? null,
    streamUrl: streamPathUrl(item.stream_path),
    source: item.source,
  };
}
const mapLikesReply = (text) => (JSON.parse(text).items ?? []).map(mapLibraryTrack);

// YouTube Music mapping.
function mapYtmTrack(item) {
  return {
    videoId: item.video_id ?? null,
    title: item.title,
    artist: item.artist,
    artists: item.artists ?? [],
    album: item.album ? { id: item.album.id, title: item.album.title } : null,
    durationSeconds: item.duration_seconds ?? 0,
    coverUrl: item.cover_url ?? null,
    streamUrl: item.stream_path ? apiUrl(item.stream_path) : null,
  };
}

// Identity key and matching.
function normalize(text) {
  return text
    .toLowerCase()
    .replace(/\(.*?\)/g, ' ')
    .replace(/\[.*?\]/g, ' ')
    .replace(/[^\p{L}\p{N}]+/gu, ' ')
    .trim();
}
const identityKey = (title, artist) =>
  `${normalize((artist ?? '').split(',')[0] ?? '')}|${normalize(title ?? '')}`;

function buildLocalIndex(tracks) {
  const index = new Map();
  for (const track of tracks) {
    if (track.streamUrl) index.set(identityKey(track.title, track.artist), track);
  }
  return index;
}
function matchYtmTrack(track, index) {
  const key = identityKey(track.title, track.artist);
  const local = index.get(key);
  return {
    id: local ? local.id : track.videoId ? `ytmusic:${track.videoId}` : `ytmusic:${key}`,
    title: track.title,
    artist: track.artist,
    artists: track.artists,
    album: track.album?.title ?? null,
    albumId: track.album?.id ?? null,
    durationSeconds: track.durationSeconds,
    coverUrl: track.coverUrl ?? local?.coverUrl ?? null,
    streamUrl: local ? local.streamUrl : track.streamUrl,
  };
}
function matchList(tracks, localTracks) {
  const index = buildLocalIndex(localTracks);
  return tracks.map((track) => matchYtmTrack(track, index));
}

// The player store: shuffle and save.
const storage = new Map();
function buildOrder(count, start, shuffle) {
  const order = Array.from({ length: count }, (_, i) => i);
  if (!shuffle) return order;
  const rest = order.filter((i) => i !== start);
  for (let i = rest.length - 1; i > 0; i -= 1) {
    const j = Math.floor(Math.random() * (i + 1));
    [rest[i], rest[j]] = [rest[j], rest[i]];
  }
  return [start, ...rest];
}
function createStore(initial) {
  let state = initial;
  const listeners = new Set();
  return {
    getState: () => state,
    setState(partial) {
      const next = { ...state, ...(typeof partial === 'function' ? partial(state) : partial) };
      if (Object.is(next, state)) return;
      const prev = state;
      state = next;
      listeners.forEach((l) => l(state, prev));
    },
    subscribe(l) {
      listeners.add(l);
      return () => listeners.delete(l);
    },
  };
}
const player = createStore({
  queue: [], context: null, order: [], cursor: 0, track: null, isPlaying: false,
  isBuffering: false, error: null, positionSeconds: 0, volume: 0.8, isMuted: false,
  isShuffled: false, repeatMode: 'off',
});
function savePlayback() {
  const s = player.getState();
  if (!s.track) return;
  const compact = s.queue.length > 200;
  const session = {
    queue: compact ? [s.track] : s.queue,
    context: s.context,
    order: compact ? [0] : s.order,
    cursor: compact ? 0 : s.cursor,
    positionSeconds: s.positionSeconds,
    isShuffled: s.isShuffled,
    repeatMode: s.repeatMode,
  };
  try {
    storage.set('zefo.player.session', JSON.stringify(session));
  } catch {
    /* ignored */
  }
}
function toggleShuffle() {
  const s = player.getState();
  if (s.context === 'wave') return;
  const isShuffled = !s.isShuffled;
  if (s.queue.length === 0) {
    player.setState({ isShuffled });
    return;
  }
  const current = s.order[s.cursor] ?? 0;
  player.setState({
    isShuffled,
    order: buildOrder(s.queue.length, current, isShuffled),
    cursor: isShuffled ? 0 : current,
  });
  savePlayback();
}

function median(repetitions, prepare, measured) {
  const times = [];
  for (let i = 0; i < repetitions + 1; i += 1) {
    prepare();
    const start = process.hrtime.bigint();
    measured();
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    if (i > 0) times.push(ms);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

// Deterministic YouTube Music results: 1,000 tracks, most of them versions of catalogue
// tracks (renamed with brackets, other case, featured artists, Cyrillic and Japanese), the
// rest unknown to the catalogue; some without a video id.
function prepare(dir) {
  const liked = mapLikesReply(readFileSync(`${dir}/likes.json`, 'utf8'));
  const local = liked.filter((t) => t.source === 'local').slice(0, 5000);
  const decorations = [
    (t) => `${t} (Radio Edit)`, (t) => `${t} [feat. Mira Vale]`, (t) => t.toUpperCase(),
    (t) => `${t} - Remastered 2011`, (t) => `${t} (Live) [2020]`, (t) => `«${t}»`,
  ];
  const scripts = ['Звёзды над городом', '夜に駆ける', 'Ｆｕｌｌ Ｗｉｄｔｈ', 'Café Society'];
  const tracks = [];
  for (let i = 0; i < 1000; i += 1) {
    const base = local[(i * 37) % local.length];
    const known = i % 4 !== 3;
    const title = known ? decorations[i % decorations.length](base.title)
                        : `${scripts[i % scripts.length]} ${i}`;
    const artist = known ? (i % 5 === 0 ? `${base.artist}, Mira Vale` : base.artist)
                         : `Unknown Artist ${i}`;
    tracks.push({
      video_id: i % 10 === 9 ? null : `v${String(i).padStart(10, '0')}`,
      title,
      artist,
      artists: [{ id: `UC${i}`, name: artist.split(', ')[0] }],
      album: i % 3 === 0 ? null : { id: `MPREb_${i}`, title: `Album ${i % 50}` },
      duration_seconds: 120 + (i % 200),
      cover_url: i % 2 === 0 ? `https://covers.example/${i}.jpg` : null,
      stream_path: i % 10 === 9 ? null : `/media/ytmusic/v${i}?exp=9999999999`,
    });
  }
  writeFileSync(`${dir}/ytm.json`, JSON.stringify({ tracks }));
}

function measure(dir, repetitions) {
  const likesReply = readFileSync(`${dir}/likes.json`, 'utf8');
  const ytmReply = readFileSync(`${dir}/ytm.json`, 'utf8');
  let mapped = 0;
  const likesMs = median(repetitions, () => {}, () => {
    mapped = mapLikesReply(likesReply).length;
  });
  const liked = mapLikesReply(likesReply);
  const catalogue = liked.filter((t) => t.source === 'local').slice(0, 5000);
  const results = (JSON.parse(ytmReply).tracks ?? []).map(mapYtmTrack);
  let matchedLocal = 0;
  const matchMs = median(repetitions, () => {}, () => {
    matchedLocal = matchList(results, catalogue).filter((t) => !t.id.startsWith('ytmusic:')).length;
  });
  player.setState({ queue: liked, order: buildOrder(liked.length, 0, false), cursor: 0,
                    track: liked[0] });
  const shuffleMs = median(repetitions, () => {
    if (player.getState().isShuffled) toggleShuffle();
  }, () => toggleShuffle());
  console.log(JSON.stringify({
    likes_ms: likesMs, likes_count: mapped, match_ms: matchMs, catalogue_count: catalogue.length,
    results_count: results.length, matched_local: matchedLocal, shuffle_ms: shuffleMs,
    queue_count: player.getState().queue.length,
    saved_chars: (storage.get('zefo.player.session') ?? '').length,
  }));
}

const [mode, dir, repetitions] = process.argv.slice(2);
if (mode === 'prepare') prepare(dir);
else if (mode === 'measure') measure(dir, Math.max(1, Number(repetitions) || 1));
else {
  console.error('usage: reference.mjs prepare|measure <dir> [repetitions]');
  process.exit(2);
}
