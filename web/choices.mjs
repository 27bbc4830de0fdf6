// The choice controls of the find form, made from the core's facts (see
// facts.mjs): a list or a yes/no as a select, "any" first; a range as two
// number fields, from and up to.
import { asciiDigits, typed } from './say.mjs';

const $ = (id) => document.getElementById(id);
const control = (key, end = '') => $(`choice-${key}${end}`);
const ENDS = [['-min', 'from'], ['-max', 'up to']];

// The option of a select that is `value`, case ignored as the core ignores it.
const optionOf = (select, value) => [...select.options].find((o) => o.value.toLowerCase() === value.toLowerCase());

function listControl({ key, label, values }) {
  const wrap = document.createElement('label');
  wrap.className = 'choice';
  wrap.dataset.fact = key;
  const select = document.createElement('select');
  select.id = `choice-${key}`;
  select.append(new Option('any', ''), ...values.map((value) => new Option(value, value)));
  wrap.append(`${label} `, select);
  return wrap;
}

function rangeControl({ key, label }) {
  const wrap = document.createElement('div');
  wrap.className = 'choice range';
  wrap.dataset.fact = key;
  wrap.setAttribute('role', 'group');
  wrap.setAttribute('aria-labelledby', `${key}-label`);
  const title = document.createElement('span');
  title.id = `${key}-label`;
  title.className = 'range-label';
  title.textContent = label;
  const inputs = document.createElement('span');
  inputs.className = 'range-inputs';
  for (const [end, what] of ENDS) {
    const input = document.createElement('input');
    input.id = `choice-${key}${end}`;
    Object.assign(input, { inputMode: 'numeric', autocomplete: 'off', placeholder: what === 'from' ? 'from' : 'to' });
    input.setAttribute('aria-label', `${label} ${what}`);
    if (end === '-max') {
      const dash = document.createElement('span');
      dash.setAttribute('aria-hidden', 'true');
      dash.textContent = '–';
      inputs.append(dash);
    }
    inputs.append(input);
  }
  wrap.append(title, inputs);
  return wrap;
}

// The form's choices, once `choices` (choicesOf) are known.
export function makeChoices(choices) {
  $('choice-grid').replaceChildren(...choices.map((made) => (made.choice === 'range' ? rangeControl(made)
    : listControl(made.choice === 'yes/no' ? { ...made, values: ['yes', 'no'] } : made))));
  const ranges = choices.filter((c) => c.choice === 'range');
  const lists = choices.filter((c) => c.choice !== 'range');
  const unmark = () => {
    for (const { key } of ranges) for (const [end] of ENDS) control(key, end).removeAttribute('aria-invalid');
  };

  return {
    // The choice made in the form: { choice } or { error }, the field
    // refused marked invalid and focused.
    read() {
      unmark();
      const choice = {};
      for (const { key } of lists) if (control(key).value) choice[key] = control(key).value;
      for (const { key, label, least, most } of ranges) {
        const ends = [];
        for (const [end, what] of ENDS) {
          const input = control(key, end);
          const value = asciiDigits(typed(input.value).trim());
          if (value !== '' && !/^[0-9]{1,10}$/.test(value)) {
            input.setAttribute('aria-invalid', 'true');
            input.focus();
            return { error: `${label} ${what}: a whole number from ${least} to ${most}.` };
          }
          ends.push(value === '' ? '' : String(Number(value)));
        }
        if (ends[0] !== '' || ends[1] !== '') choice[key] = ends;
      }
      return { choice };
    },
    // Shows `choice` in the form.
    show(choice) {
      for (const { key } of lists) {
        const option = choice[key] === undefined ? null : optionOf(control(key), choice[key]);
        control(key).value = option ? option.value : '';
      }
      for (const { key } of ranges) [control(key, '-min').value, control(key, '-max').value] = choice[key] || ['', ''];
      unmark();
    },
    // Whether anything is chosen in the form.
    any: () => lists.some(({ key }) => control(key).value !== '')
      || ranges.some(({ key }) => ENDS.some(([end]) => control(key, end).value !== '')),
  };
}
