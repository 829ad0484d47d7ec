-- wrk script: translation requests as the player sends them, each connection
-- waiting PACE_MS (environment, default 0) between them, with one in
-- MALFORMED_EVERY (environment, default 10; 0 for none) malformed in turn (bad
-- password, missing text, unknown pair, garbage request line, over-long request
-- line, over-large head, bad per-cent escape, binary bytes, wrong method, wrong
-- path). Each reply is judged on its own: a 200 must carry a non-empty,
-- properly escaped <translation>; a 4xx must answer a malformed request; any
-- other status is a fault. done() prints the counts and "load.lua: FAULTS n".
--
-- wrk calls request() and response() per thread but not in pairs (a thread has
-- many connections), so the malformed count is compared with the 4xx count,
-- allowing for requests still in flight when the run ends.

local malformed_every = tonumber(os.getenv("MALFORMED_EVERY") or "10")
local pace_ms = tonumber(os.getenv("PACE_MS") or "0")
local threads = {}

local subjects = {"I", "You", "We", "They", "He", "She", "My father", "Your sister",
  "The old man", "The doctor", "Nobody", "The children", "Our neighbour", "The police",
  "Her brother", "The teacher", "My best friend", "Everyone in town"}
local verbs = {"saw", "found", "lost", "took", "wanted", "will bring", "never liked",
  "can't find", "should call", "forgot", "must see", "would buy", "left", "remembered",
  "didn't open", "could sell"}
local objects = {"the keys", "the car", "a letter", "the money", "the old house",
  "your coat", "the last train", "a red bicycle", "the photographs", "my phone", "the dog",
  "the painting", "the wedding ring", "the map", "a bottle of wine", "the newspaper"}
local tails = {"", " yesterday", " last night", " before the storm", " at the station",
  " in the garden", " after school", " near the river", " on Friday", " this morning",
  " for her mother", " without telling anyone", " in the kitchen", " at the hospital"}
-- What the player's query carries raw ("&", "#", "+", "=", "?") or escaped ("%",
-- Windows-1252 letters and quotes).
local oddities = {" Tom & Jerry = trouble.", " Room #12, floor 3 + 1?", " It's 50% off!",
  " Caf\233 cr\232me, please.", " He said \147yes\148.", " Is it 2 + 2 = 4? Yes & no."}

-- The player's coding: letters, digits and !#$&'()*+,-./:;=?@_~ as they are,
-- every other byte as %XX.
local function player_encode(text)
  return (text:gsub("[^%w!#%$&'%(%)%*%+,%-%./:;=%?@_~]", function(c)
    return string.format("%%%02X", c:byte())
  end))
end

local function idiv(a, b) return math.floor(a / b) end
local function pick(list, n) return list[(n % #list) + 1] end

-- 400 lines, nearly all distinct, the same in every thread.
local lines = {}
for i = 0, 399 do
  local line = pick(subjects, i) .. " " .. pick(verbs, i * 7 + idiv(i, 16)) .. " " ..
    pick(objects, i * 11 + idiv(i, 3)) .. pick(tails, i * 5 + idiv(i, 7)) .. "."
  if i % 9 == 4 then line = line .. pick(oddities, idiv(i, 9)) end
  lines[#lines + 1] = line
end

local function get(query, extra)
  return "GET /?" .. query .. " HTTP/1.1\r\nHost: 127.0.0.1\r\n" .. (extra or "") ..
    "Connection: close\r\n\r\n"
end

local function query(line, pair, password)
  return (pair or "src=en&dest=fr") .. "&text=" .. player_encode(line) ..
    "&email=learner@localhost" .. (password or "&password=qx5318")
end

local function malformed(kind, line)
  if kind == 0 then return get(query(line, nil, "&password=qx5319")) end
  if kind == 1 then return get("src=en&dest=fr&email=learner@localhost&password=qx5318") end
  if kind == 2 then return get(query(line, "src=en&dest=de")) end
  if kind == 3 then return "HELLO\r\n\r\n" end
  if kind == 4 then return get(query(string.rep("b", 9000))) end
  if kind == 5 then
    return get(query(line), string.rep("X-Padding: " .. string.rep("p", 500) .. "\r\n", 40))
  end
  if kind == 6 then return get(query(line) .. "%G1") end
  if kind == 7 then
    local bytes = {}
    for i = 1, 200 do bytes[i] = string.char((i * 73 + 11) % 256) end
    return table.concat(bytes) .. "\r\n\r\n"
  end
  if kind == 8 then return "POST /?" .. query(line) .. " HTTP/1.1\r\nContent-Length: 0\r\n\r\n" end
  return (get(query(line)):gsub("^GET /", "GET /translate"))
end

function setup(thread)
  thread:set("id", #threads)
  table.insert(threads, thread)
end

-- Globals, not locals: done() reads them from each thread's state with thread:get.
counter, sent, sent_malformed, ok, refused, faults = 0, 0, 0, 0, 0, 0
first_fault = ""

function init(args)
  counter = id * 7919  -- threads start at different lines
end

function delay()
  return pace_ms
end

function request()
  counter = counter + 1
  sent = sent + 1
  local line = lines[(counter % #lines) + 1]
  if malformed_every > 0 and counter % malformed_every == 0 then
    sent_malformed = sent_malformed + 1
    return malformed(idiv(counter, malformed_every) % 10, line)
  end
  return get(query(line))
end

local function fault(what)
  faults = faults + 1
  if first_fault == "" then first_fault = what end
end

function response(status, headers, body)
  if status == 200 then
    local inside = body:match("^<translation>(.*)</translation>$")
    if not inside or inside == "" then
      fault("200 without a translation: " .. body:sub(1, 80))
    elseif inside:find("[^%w%-%._~%%]") or inside:find("%%%X") or inside:find("%%.%X") then
      fault("badly escaped translation: " .. body:sub(1, 80))
    else
      ok = ok + 1
    end
  elseif status >= 400 and status < 500 then
    refused = refused + 1
  else
    fault("status " .. status .. ": " .. body:sub(1, 80))
  end
end

function done(summary, latency, requests)
  local total = {sent = 0, sent_malformed = 0, ok = 0, refused = 0, faults = 0}
  local first = ""
  for _, thread in ipairs(threads) do
    for key, _ in pairs(total) do total[key] = total[key] + thread:get(key) end
    if first == "" then first = thread:get("first_fault") end
  end
  local judged = total.ok + total.refused + total.faults
  if judged == 0 then
    total.faults = total.faults + 1
    if first == "" then first = "no reply at all" end
  end
  local wrong_refusals = math.abs(total.refused - total.sent_malformed)
  -- A request written as the run ended has no reply; one per connection at most.
  if wrong_refusals > 64 then
    total.faults = total.faults + 1
    if first == "" then
      first = total.refused .. " refusals for " .. total.sent_malformed .. " malformed requests"
    end
  end
  local errors = summary.errors
  io.write(string.format("load.lua: %d translations right, %d refusals for %d malformed sent\n",
    total.ok, total.refused, total.sent_malformed))
  io.write(string.format("load.lua: socket errors: connect %d, read %d, write %d, timeout %d\n",
    errors.connect, errors.read, errors.write, errors.timeout))
  io.write(string.format("load.lua: latency p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
    latency:percentile(50) / 1000, latency:percentile(99) / 1000, latency.max / 1000))
  io.write("load.lua: " .. (total.sent - judged) .. " requests without a reply when the run ended\n")
  if first ~= "" then io.write("load.lua: first fault: " .. first .. "\n") end
  io.write("load.lua: FAULTS " .. (total.faults + errors.timeout) .. "\n")
end
